#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/Graphic.h"

#include <string>

namespace engine {

// A whole texture (by name: a downloaded picture, a video frame) drawn in its rect, tinted by the
// colour. Without a texture it draws a plain rectangle of the colour.
class RawImage final : public Graphic {
public:
    const std::string& Texture() const { return _texture; }
    void SetTexture(std::string texture) { _texture = std::move(texture); }
    // The part of the texture shown, in texture fractions (0,0 top-left .. 1,1 bottom-right).
    Rect UvRect() const { return _uvRect; }
    void SetUvRect(Rect uv) { _uvRect = uv; }

    void Describe(nlohmann::json& state) const override;

private:
    std::string _texture;
    Rect _uvRect{0.0f, 0.0f, 1.0f, 1.0f};
};

}  // namespace engine
