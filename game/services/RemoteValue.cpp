/*
 * Turns remote configuration text into a number, or into nullopt plus an error log that names the
 * key.
 */
#include "game/services/RemoteValue.h"

#include "engine/runtime/Log.h"

#include <charconv>

namespace Orvex {

std::optional<int> RemoteValue::ToInt(const std::string& key, const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // "12px" parses 12 but stops at the p; " 5" and "+5" are refused, and too large a number sets
    // the error.
    if (!text.empty() && error == std::errc() && stop == end) return value;
    engine::Log::Error("Remote value \"" + text + "\" of " + key +
                       " is not a whole number; fix it in the remote configuration");
    return std::nullopt;
}

}  // namespace Orvex
