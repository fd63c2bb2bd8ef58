#include "game/screens/RateMe.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/services/StorageModule.h"

namespace Zentrik {

namespace {

constexpr const char* kWasRatedKey = "was_rated";
constexpr const char* kRateLaterKey = "rate_later";

}  // namespace

void RateMe::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.blocker != nullptr);
    ENGINE_ASSERT(data.stars != nullptr);
    _scene = data;
}

void RateMe::Start() {
    _blockerImg = _scene.blocker->GetComponent<engine::UIImage>();
    _ratePanel = GetComponent<engine::RectTransform>();
    if (_ratePanel != nullptr) _startYpos = _ratePanel->AnchoredPosition().y;
}

void RateMe::ShowOffer(bool show) {
    if (Orvex::StorageModule::GetValue<int>(kWasRatedKey, 0) == 1) return;
    if (Orvex::StorageModule::GetValue<int>(kRateLaterKey, 0) > 2) return;
    if (show) {
        _scene.blocker->SetActive(true);
        if (_ratePanel != nullptr) engine::WidgetTweens::AnchorPosY(_ratePanel, 0.0f, _scene.showDelay);
        if (_blockerImg != nullptr) engine::WidgetTweens::Fade(_blockerImg, 0.8f, _scene.showDelay);
        return;
    }
    Orvex::StorageModule::SetValue<int>(kRateLaterKey,
                                        Orvex::StorageModule::GetValue<int>(kRateLaterKey, 0) + 1);
    if (_ratePanel != nullptr) engine::WidgetTweens::AnchorPosY(_ratePanel, _startYpos, _scene.showDelay);
    if (_blockerImg == nullptr) return;
    engine::GameObject* blocker = _scene.blocker;
    engine::WidgetTweens::Fade(_blockerImg, 0.0f, _scene.showDelay).OnComplete([blocker] {
        blocker->SetActive(false);
    });
}

}  // namespace Zentrik
