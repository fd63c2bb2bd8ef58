#pragma once

#include <string>

namespace sdk {

// Why a load or a show failed.
struct AdErrorInfo {
    static constexpr int kNoFill = 204;
    static constexpr int kLoadFailed = -5001;
    static constexpr int kDisplayFailed = -23;
    static constexpr int kNotReady = -24;
    static constexpr int kNoNetwork = -1009;

    int code = 0;
    std::string message;
};

}  // namespace sdk
