/*
 * Shows a coin label for a short time. Init picks the world or the UI routine; each sets its own
 * label's text and colour, then awaits the shared GrowAndShrink, which ends by destroying this
 * component's object. SetSceneData has to come before Init, since the label pointers are used
 * unchecked.
 */
#include "game/core/FloatingMoney.h"

#include "engine/render/TextMesh.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"

namespace Zentrik {

void FloatingMoney::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.isUI ? data.moneyUI != nullptr : data.money != nullptr);
    _scene = data;
}

void FloatingMoney::Init(const std::string& money, float aliveTime, engine::Color textColor) {
    if (_scene.isUI) {
        StartRoutine(ShowUI(money, aliveTime, textColor));
    } else {
        StartRoutine(ShowWorld(money, aliveTime, textColor));
    }
}

// The text is taken by value because a coroutine keeps a reference parameter as a mere reference,
// which could dangle once Init's caller has moved on.
engine::Routine FloatingMoney::ShowWorld(std::string money, float aliveTime, engine::Color textColor) {
    const float halfTime = aliveTime * 0.5f;
    _scene.money->SetText(std::move(money));
    _scene.money->SetColor(textColor);
    co_await GrowAndShrink(_scene.money, halfTime);
}

engine::Routine FloatingMoney::ShowUI(std::string money, float aliveTime, engine::Color textColor) {
    const float halfTime = aliveTime * 0.5f;
    if (auto* canvas = _scene.moneyUI->GetGameObject()->GetComponentInParent<engine::Canvas>())
        canvas->SetSortingLayerName("UI");
    _scene.moneyUI->SetText(std::move(money));
    _scene.moneyUI->SetColor(textColor);
    co_await GrowAndShrink(_scene.moneyUI, halfTime);
}

engine::Routine FloatingMoney::GrowAndShrink(engine::Component* label, float halfTime) {
    engine::Transform* transform = label->GetTransform();
    engine::TransformTweens::Scale(transform, 1.0f, halfTime).SetEase(engine::Ease::OutElastic);
    // The tween isn't awaited, so this wait is what holds the shrinking back until the growth is
    // over; with aliveTime 2 each half lasts 1 second.
    co_await engine::WaitForSeconds(halfTime);
    engine::TransformTweens::Scale(transform, 0.0f, halfTime);
    co_await engine::WaitForSeconds(halfTime);
    // The template's root: the label with everything around it.
    engine::Object::Destroy(GetGameObject());
}

}  // namespace Zentrik
