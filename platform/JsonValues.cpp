/*
 * Wraps nlohmann::json with input limits, readable messages and indented output. ParseJson checks
 * the length, then parses with a callback that checks nesting, and turns either kind of exception
 * into a false return with a problem text; JsonErrorText words the library's own errors.
 */
#include "platform/JsonValues.h"

#include <fmt/format.h>

#include <charconv>

namespace platform {
namespace {

// Thrown from the parse callback. It is unrelated to nlohmann's exceptions, so ParseJson can catch
// it separately and word its own message.
struct TooDeep {};

}  // namespace

std::string_view JsonKindName(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null: return "null";
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "a list";
        case nlohmann::json::value_t::string: return "text";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned: return "a whole number";
        case nlohmann::json::value_t::number_float: return "a number with a fraction";
        case nlohmann::json::value_t::binary: return "binary data";
        case nlohmann::json::value_t::discarded: return "nothing";
    }
    return "unknown";
}

double FloatAsJsonNumber(float value) {
    // Plain widening would turn 0.1f into about 0.100000001490116. Writing the shortest text that
    // reads back as the same float, "0.1", and parsing that as a double gives 0.1.
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, value);
    double shortest = value;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

bool ParseJson(std::string_view bytes, nlohmann::json& value, std::string& problem, std::size_t maxBytes) {
    if (bytes.size() > maxBytes) {
        problem = fmt::format("{} bytes of JSON, more than the {} read", bytes.size(), maxBytes);
        return false;
    }
    // `depth` counts the lists and objects around the one that starts.
    const auto limitDepth = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        // The outermost value starts at depth 0, so 64 nested lists pass and the 65th, at depth
        // 64, throws. Returning false would only drop that value and go on parsing.
        if (opens && depth >= kMaxJsonDepth) throw TooDeep{};
        return true;
    };
    try {
        value = nlohmann::json::parse(bytes, limitDepth);
        return true;
    } catch (const nlohmann::json::exception& error) {
        problem = JsonErrorText(error);
    } catch (const TooDeep&) {
        problem = fmt::format("lists and objects nested more than {} deep", kMaxJsonDepth);
    }
    // Both kinds of parse failure end here with null; the length check above returns earlier and
    // leaves value as it was.
    value = nullptr;
    return false;
}

std::string JsonErrorText(const nlohmann::json::exception& error) {
    std::string_view text = error.what();
    if (size_t end = text.find("] "); text.starts_with("[json.exception") && end != std::string_view::npos) {
        text.remove_prefix(end + 2);
    }
    return std::string(text);
}

std::string JsonFileText(const nlohmann::json& value) {
    // The false argument keeps non-ASCII characters as UTF-8 instead of writing them as escapes.
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace platform
