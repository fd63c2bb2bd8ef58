#include "game/screens/RewardButton.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"

namespace Zentrik {

void RewardButton::OnCreated() {
    _rvButton = GetComponent<engine::Button>();
    ENGINE_ASSERT(_rvButton != nullptr);
    _startScale = GetTransform()->LocalScale();
}

void RewardButton::OnAvailabilityChanged(bool isReady) {
    if (_rvButton != nullptr) _switch.Follow(*_rvButton, isReady);
    if (!_scene.enableScale) return;
    _buttonScale.Kill();
    engine::Transform* transform = GetTransform();
    transform->SetLocalScale(_startScale);
    if (isReady)
        _buttonScale = engine::TransformTweens::Scale(transform, _startScale.x + _scene.scaleCoef, 0.25f)
                           .SetLoops(-1, engine::LoopType::Yoyo);
}

void RewardButton::OnDestroy() {
    _buttonScale.Kill();
    BaseRewardElement::OnDestroy();
}

}  // namespace Zentrik
