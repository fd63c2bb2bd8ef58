#pragma once

#include "engine/runtime/Math.h"

#include <cmath>
#include <optional>

namespace engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Widgets use it to go from a rect's
// own space (reference pixels, y up, origin at its pivot) to screen pixels (top-left origin, y down).
struct Affine2D {
    float a = 1.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 1.0f;
    float tx = 0.0f;
    float ty = 0.0f;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // A direction or offset: the translation is left out.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // `(*this * inner).Apply(p)` is `Apply(inner.Apply(p))`.
    constexpr Affine2D operator*(const Affine2D& inner) const {
        return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
                a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
                a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    // None when the map flattens space (a zero scale), so no point maps back.
    std::optional<Affine2D> Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return std::nullopt;
        float ia = d / det;
        float ib = -b / det;
        float ic = -c / det;
        float id = a / det;
        return Affine2D{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }

    static constexpr Affine2D Translation(Vector2 t) { return {1.0f, 0.0f, 0.0f, 1.0f, t.x, t.y}; }
    static constexpr Affine2D Scale(Vector2 s) { return {s.x, 0.0f, 0.0f, s.y, 0.0f, 0.0f}; }
    // Counter-clockwise by `degrees` in a y-up space.
    static Affine2D Rotation(float degrees) {
        float radians = degrees * Mathf::Deg2Rad;
        float cosine = std::cos(radians);
        float sine = std::sin(radians);
        return {cosine, sine, -sine, cosine, 0.0f, 0.0f};
    }
};

}  // namespace engine
