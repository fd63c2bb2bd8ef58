/*
 * Runs a timed offer whose multiplier lives in the label itself: the countdown writes it and
 * GetMultiplier parses it back, so the value claimed is the one on screen. Run hides the refusal
 * button and starts the countdown, and the countdown's end shows that button again. Starting over
 * stops the earlier countdown first.
 */
#include "game/screens/DescendingRV.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

#include <charconv>
#include <utility>

namespace Zentrik {

DescendingRV::DescendingRV(SceneData data) : _scene(std::move(data)) {
    ENGINE_ASSERT(_scene.takeRewardButton != nullptr);
    ENGINE_ASSERT(_scene.noThanks != nullptr);
    ENGINE_ASSERT(_scene.text != nullptr);
    ENGINE_ASSERT(_scene.multiplyer != nullptr);
}

void DescendingRV::Awake() {
    engine::Transform* button = _scene.takeRewardButton->GetTransform();
    _pulse = engine::TransformTweens::Scale(button, button->LocalScale().x + 0.25f, 0.25f)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void DescendingRV::Run() {
    _scene.noThanks->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
    StartRv();
}

void DescendingRV::StartRv() {
    // Two countdowns at once would both write the label and the sprite, so the old one is stopped.
    StopRoutine(_countdown);
    _countdown = StartRoutine(Countdown());
}

int DescendingRV::GetMultiplier() const {
    const std::string label = _scene.text->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
    // The whole label has to be a number: "4" gives 4, while "4x" stops early and claims 1.
    if (error != std::errc() || end != label.data() + label.size()) {
        engine::Log::Error(engine::Log::Format("DescendingRV: no multiplier in \"{0}\", claiming x1", label),
                           this);
        return 1;
    }
    return value;
}

engine::Routine DescendingRV::Countdown() {
    const std::string* sprites[] = {&_scene.x5, &_scene.x4, &_scene.x3, &_scene.x2};
    // Four steps show 5, 4, 3 and 2; the 2 stays on the label after the button appears.
    int value = 5;
    for (const std::string* sprite : sprites) {
        ShowStep(*sprite, value--);
        co_await engine::WaitForSeconds(1.0f);
    }
    _scene.noThanks->GetGameObject()->SetActive(true);
}

void DescendingRV::ShowStep(const std::string& sprite, int value) {
    _scene.multiplyer->SetSprite(sprite);
    _scene.text->SetText(std::to_string(value));
}

}  // namespace Zentrik
