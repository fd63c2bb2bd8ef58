#pragma once

#include <string>

namespace sdk {

// The reward a rewarded ad pays once it has played to its end.
struct AdReward {
    std::string label = "coins";
    int amount = 1;
};

}  // namespace sdk
