/*
 * Turns each availability change into hit testing, transparency and a pulse on the image of its
 * own object.
 */
#include "game/screens/RewardImage.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/UIImage.h"

namespace Zentrik {

namespace {

constexpr float kUnavailableAlpha = 0.5f;

void SetAlpha(engine::UIImage& image, float alpha) {
    // The current colour is read first so that only its alpha changes and the tint stays.
    engine::Color colour = image.GetColor();
    colour.a = alpha;
    image.SetColor(colour);
}

}  // namespace

void RewardImage::OnCreated() {
    _rvImage = GetComponent<engine::UIImage>();
    ENGINE_ASSERT(_rvImage != nullptr);
}

void RewardImage::OnAvailabilityChanged(bool isReady) {
    if (_rvImage == nullptr) return;
    if (_scene.raycastControll) _rvImage->SetRaycastTarget(isReady);
    if (!_scene.enableScale) return;
    SetAlpha(*_rvImage, isReady ? 1.0f : kUnavailableAlpha);
    Pulse(isReady, _scene.scaleCoef);
}

}  // namespace Zentrik
