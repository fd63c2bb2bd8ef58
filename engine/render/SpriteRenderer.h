#pragma once

#include "engine/render/Drawable.h"
#include "engine/runtime/Math.h"

#include <cstdint>
#include <string>

namespace engine {

struct Sprite;

// How a sprite fills its renderer: as the picture scaled with the transform (Simple), or 9-sliced
// to Size() with its borders kept at their own size (Sliced).
enum class SpriteDrawMode : uint8_t { Simple, Sliced };

// Draws one sprite of the main atlas at its object's position, rotation and scale.
class SpriteRenderer final : public Drawable {
public:
    SpriteRenderer() : Drawable(Kind::Sprite) {}
    explicit SpriteRenderer(InternedString sprite) : Drawable(Kind::Sprite), _sprite(sprite) {}

    // Name of the sprite in the main atlas; empty draws nothing.
    const std::string& SpriteName() const { return _sprite.Str(); }
    void SetSprite(InternedString name) { _sprite = name; }
    // The named sprite in the main atlas, or null (none installed, or no sprite of that name).
    const Sprite* FindSprite() const;

    // Multiplies the sprite's pixels; alpha fades it.
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }

    // Mirror the picture about its pivot.
    bool FlipX() const { return _flipX; }
    void SetFlipX(bool flip) { _flipX = flip; }
    bool FlipY() const { return _flipY; }
    void SetFlipY(bool flip) { _flipY = flip; }

    SpriteDrawMode DrawMode() const { return _drawMode; }
    void SetDrawMode(SpriteDrawMode mode) { _drawMode = mode; }
    // Size in world units before the transform's scale, used by Sliced: the value set, else the
    // sprite's own size (zero without a sprite).
    Vector2 Size() const;
    void SetSize(Vector2 size) {
        _size = size;
        _hasSize = true;
    }

    void Describe(nlohmann::json& state) const override;

private:
    // The small fields first, in the tail of Drawable.
    bool _flipX = false;
    bool _flipY = false;
    SpriteDrawMode _drawMode = SpriteDrawMode::Simple;
    bool _hasSize = false;  // _size was set
    InternedString _sprite;
    Color _color = Color::White();
    Vector2 _size;
};

}  // namespace engine
