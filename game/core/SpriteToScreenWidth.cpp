/*
 * Sizes a sprite once from the main camera and screen, so later resolution changes are not
 * followed.
 */
#include "game/core/SpriteToScreenWidth.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Screen.h"

namespace Zentrik {

void SpriteToScreenWidth::Start() {
    auto* sprite = GetComponent<engine::SpriteRenderer>();
    engine::Camera* camera = engine::Camera::Main();
    if (sprite == nullptr || camera == nullptr) return;
    float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // Orthographic size is half the visible height: 5 at aspect 0.5 gives 10.
    float width = 2.0f * camera->OrthographicSize() * aspect * 2.0f;
    sprite->SetSize({width, sprite->Size().y});
}

}  // namespace Zentrik
