#pragma once

#include <optional>
#include <string>

namespace Orvex {

// Conversions of remote values, which are texts.
class RemoteValue {
public:
    // A strict decimal integer ("12", "-3"); nullopt, with an error naming `key`, for anything else.
    static std::optional<int> ToInt(const std::string& key, const std::string& text);
};

}  // namespace Orvex
