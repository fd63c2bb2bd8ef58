#pragma once

#include "engine/runtime/Event.h"

#include <fmt/format.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace Orvex {

// An observable value: every assignment fires ValueChanged with the stored value, even when it
// equals the old one. Screens subscribe to refresh what they show.
template <class T>
class BindingValue {
public:
    BindingValue() = default;

    const T& Value() const { return _value; }
    void SetValue(T value) {
        _value = std::move(value);
        if (ValueChanged.HasSubscribers()) ValueChanged.Invoke(_value);
    }
    operator const T&() const { return _value; }  // NOLINT(google-explicit-constructor): stands in for a T

    // The value's own text: shortest round-trip digits for numbers, the string itself for text.
    std::string ToString() const {
        if constexpr (std::is_same_v<T, std::string>) {
            return _value;
        } else {
            return fmt::format("{}", _value);
        }
    }

    // Subscribers are called in subscription order with the new value.
    engine::Event<T> ValueChanged;

private:
    T _value{};
};

class BindingInt : public BindingValue<int32_t> {};
class BindingLong : public BindingValue<int64_t> {};
class BindingFloat : public BindingValue<float> {};
class BindingString : public BindingValue<std::string> {};

}  // namespace Orvex
