/*
 * Resolves the renderer's sprite by name in the main atlas and reports its state as JSON. The
 * lookup is repeated on each call and nothing is cached, so a newly installed atlas takes effect
 * at once.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SpriteAtlas.h"

#include <nlohmann/json.hpp>

namespace engine {

const Sprite* SpriteRenderer::FindSprite() const {
    if (_sprite.Empty()) return nullptr;
    const SpriteAtlas* atlas = SpriteAtlas::Main();
    return atlas != nullptr ? atlas->Find(_sprite.Str()) : nullptr;
}

Vector2 SpriteRenderer::Size() const {
    // A size that was set wins even when it is zero, and needs no atlas.
    if (_hasSize) return _size;
    const Sprite* sprite = FindSprite();
    return sprite != nullptr ? sprite->WorldSize() : Vector2{};
}

void SpriteRenderer::Describe(nlohmann::json& state) const {
    Drawable::Describe(state);
    Vector2 size = Size();
    state["sprite"] = _sprite.Str();
    state["color"] = {_color.r, _color.g, _color.b, _color.a};
    state["flipX"] = _flipX;
    state["flipY"] = _flipY;
    state["drawMode"] = _drawMode == SpriteDrawMode::Sliced ? "sliced" : "simple";
    state["size"] = {size.x, size.y};
}

}  // namespace engine
