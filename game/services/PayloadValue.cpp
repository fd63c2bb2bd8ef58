/*
 * Turns a stored parameter value into text or JSON by visiting the variant, with one overload for
 * each type it can hold. Floats are stored widened to double, so both conversions consult the
 * single flag to avoid printing digits the caller never gave.
 */
#include "game/services/PayloadValue.h"

#include <fmt/format.h>

namespace Orvex {

std::string PayloadValue::ToString() const {
    struct Text {
        bool single;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool value) const { return value ? "True" : "False"; }
        std::string operator()(int64_t value) const { return std::to_string(value); }
        std::string operator()(double value) const {
            // Narrowing back first gives the shortest float form: 0.1f prints as 0.1, where the
            // widened double would print as 0.10000000149011612.
            return single ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
        }
        std::string operator()(const std::string& value) const { return value; }
    };
    return std::visit(Text{_single}, _value);
}

nlohmann::json PayloadValue::ToJson() const {
    struct Json {
        bool single;
        nlohmann::json operator()(std::monostate) const { return nullptr; }
        nlohmann::json operator()(bool value) const { return value; }
        nlohmann::json operator()(int64_t value) const { return value; }
        nlohmann::json operator()(double value) const {
            // Parsing the short text makes the JSON number 0.1 too, instead of the widened value.
            return single ? nlohmann::json::parse(fmt::format("{}", static_cast<float>(value)))
                          : nlohmann::json(value);
        }
        nlohmann::json operator()(const std::string& value) const { return value; }
    };
    return std::visit(Json{_single}, _value);
}

}  // namespace Orvex
