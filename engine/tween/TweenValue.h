#pragma once

#include "engine/runtime/Math.h"

#include <cstdint>

namespace engine {

// What a tween animates; decides how its value is packed and interpolated.
enum class TweenKind : uint8_t { Float, Vector2, Vector3, Color, Number, Callback, Sequence };

// A tween's value in a type-free form: up to four float channels (x y z / r g b a), or one double
// for Number tweens. Only the member that the tween's kind names is ever read.
union TweenValue {
    float channels[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    double number;
};

// Packing of each value type a tween can animate through a getter and a setter.
template <class T>
struct TweenValueOf;

template <>
struct TweenValueOf<float> {
    static constexpr TweenKind kKind = TweenKind::Float;
    static TweenValue Pack(float v) { return {.channels = {v, 0.0f, 0.0f, 0.0f}}; }
    static float Unpack(const TweenValue& v) { return v.channels[0]; }
};

template <>
struct TweenValueOf<Vector2> {
    static constexpr TweenKind kKind = TweenKind::Vector2;
    static TweenValue Pack(Vector2 v) { return {.channels = {v.x, v.y, 0.0f, 0.0f}}; }
    static Vector2 Unpack(const TweenValue& v) { return {v.channels[0], v.channels[1]}; }
};

template <>
struct TweenValueOf<Vector3> {
    static constexpr TweenKind kKind = TweenKind::Vector3;
    static TweenValue Pack(Vector3 v) { return {.channels = {v.x, v.y, v.z, 0.0f}}; }
    static Vector3 Unpack(const TweenValue& v) { return {v.channels[0], v.channels[1], v.channels[2]}; }
};

template <>
struct TweenValueOf<Color> {
    static constexpr TweenKind kKind = TweenKind::Color;
    static TweenValue Pack(Color v) { return {.channels = {v.r, v.g, v.b, v.a}}; }
    static Color Unpack(const TweenValue& v) {
        return {v.channels[0], v.channels[1], v.channels[2], v.channels[3]};
    }
};

template <class T>
concept TweenableValue = requires {
    TweenValueOf<T>::kKind;
};

}  // namespace engine
