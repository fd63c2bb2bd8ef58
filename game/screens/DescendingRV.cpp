#include "game/screens/DescendingRV.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

#include <charconv>

namespace Zentrik {

void DescendingRV::Awake() {
    if (_data.takeRewardButton == nullptr) return;
    engine::Transform* button = _data.takeRewardButton->GetTransform();
    _pulse = engine::TransformTweens::Scale(button, button->LocalScale().x + 0.25f, 0.25f)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void DescendingRV::Run() {
    if (_data.noThanks != nullptr) _data.noThanks->GetGameObject()->SetActive(false);
    GetGameObject()->SetActive(true);
    StartRv();
}

void DescendingRV::StartRv() {
    StopRoutine(_countdown);
    _countdown = StartRoutine(Countdown());
}

int DescendingRV::GetMultiplier() const {
    const std::string label = _data.text != nullptr ? _data.text->GetText() : std::string();
    int value = 0;
    const auto [end, error] = std::from_chars(label.data(), label.data() + label.size(), value);
    if (error != std::errc() || end != label.data() + label.size()) {
        engine::Log::Error(engine::Log::Format("DescendingRV: no multiplier in \"{0}\", claiming x1", label),
                           this);
        return 1;
    }
    return value;
}

engine::Routine DescendingRV::Countdown() {
    const std::string* sprites[] = {&_data.x5, &_data.x4, &_data.x3, &_data.x2};
    int value = 5;
    for (const std::string* sprite : sprites) {
        ShowStep(*sprite, value--);
        co_await engine::WaitForSeconds(1.0f);
    }
    if (_data.noThanks != nullptr) _data.noThanks->GetGameObject()->SetActive(true);
}

void DescendingRV::ShowStep(const std::string& sprite, int value) {
    if (_data.multiplyer != nullptr) _data.multiplyer->SetSprite(sprite);
    if (_data.text != nullptr) _data.text->SetText(std::to_string(value));
}

}  // namespace Zentrik
