#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// What a value is, for messages: "text", "a whole number", "a list", ...
std::string_view JsonKindName(const nlohmann::json& value);
// The float as the double with the float's shortest decimal form, so 0.1f is written as 0.1.
double FloatAsJsonNumber(float value);
// Deepest nesting of lists and objects a JSON text may have: deeper values overflow the stack when copied.
inline constexpr int kMaxJsonDepth = 64;
// Longest JSON text read by default, in bytes.
inline constexpr std::size_t kMaxJsonBytes = std::size_t{4} << 20;

// Parses a whole JSON text; false with `problem` (line and column) when it is not one, when it is longer
// than `maxBytes` or when it nests deeper than kMaxJsonDepth.
bool ParseJson(std::string_view bytes, nlohmann::json& value, std::string& problem,
               std::size_t maxBytes = kMaxJsonBytes);
// The text of a JSON error without its "[json.exception...]" prefix.
std::string JsonErrorText(const nlohmann::json::exception& error);
// Indented JSON text ending in a newline; invalid UTF-8 in strings becomes U+FFFD instead of failing.
std::string JsonFileText(const nlohmann::json& value);

}  // namespace platform
