#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <variant>

namespace Orvex {

// One analytics parameter value: a number, a switch or a text, or none (null). Sinks receive its
// text form; the engine's analytics keeps numbers as numbers.
class PayloadValue {
public:
    PayloadValue() = default;
    PayloadValue(std::nullptr_t) {}
    PayloadValue(bool value) : _value(value) {}
    template <class T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)PayloadValue(T value)
        : _value(static_cast<int64_t>(value)) {}
    PayloadValue(float value) : _value(static_cast<double>(value)), _single(true) {}
    PayloadValue(double value) : _value(value) {}
    PayloadValue(const char* value) : _value(value != nullptr ? Value(std::string(value)) : Value()) {}
    PayloadValue(std::string value) : _value(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(_value); }
    // "12", "0.5", "True", "text"; "" for none.
    std::string ToString() const;
    nlohmann::json ToJson() const;
    bool operator==(const PayloadValue&) const = default;

private:
    using Value = std::variant<std::monostate, bool, int64_t, double, std::string>;
    Value _value;
    bool _single = false;  // a float: written in its own shortest form
};

// An event's parameter set, by key.
using Payload = std::map<std::string, PayloadValue>;

}  // namespace Orvex
