#include "game/screens/RewardImage.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/UIImage.h"

namespace Zentrik {

namespace {

constexpr float kUnavailableAlpha = 0.5f;

void SetAlpha(engine::UIImage& image, float alpha) {
    engine::Color colour = image.GetColor();
    colour.a = alpha;
    image.SetColor(colour);
}

}  // namespace

void RewardImage::OnCreated() {
    _rvImage = GetComponent<engine::UIImage>();
    ENGINE_ASSERT(_rvImage != nullptr);
    _startScale = GetTransform()->LocalScale();
}

void RewardImage::OnAvailabilityChanged(bool isReady) {
    if (_rvImage == nullptr) return;
    if (_scene.raycastControll) _rvImage->SetRaycastTarget(isReady);
    if (!_scene.enableScale) return;
    _imageScale.Kill();
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale(_startScale);
    SetAlpha(*_rvImage, kUnavailableAlpha);
    if (!isReady) return;
    SetAlpha(*_rvImage, 1.0f);
    _imageScale = engine::TransformTweens::Scale(transform, _startScale.x + _scene.scaleCoef, 0.25f)
                      .SetLoops(-1, engine::LoopType::Yoyo);
}

void RewardImage::OnDestroy() {
    _imageScale.Kill();
    BaseRewardElement::OnDestroy();
}

}  // namespace Zentrik
