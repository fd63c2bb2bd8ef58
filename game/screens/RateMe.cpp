/*
 * Slides the rating prompt in and out and decides from two stored values whether it may appear
 * again. ShowOffer checks both values on closing as well as on opening, so RateGame has to close
 * the panel before it writes either of them. Start must run before the first offer, since it
 * caches the panel and the position it slides back to.
 */
#include "game/screens/RateMe.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/screens/RateMeStars.h"
#include "game/services/StorageModule.h"
#include "platform/LinkOpener.h"

#include <algorithm>

namespace Zentrik {

namespace {

constexpr const char* kWasRatedKey = "was_rated";
constexpr const char* kRateLaterKey = "rate_later";
constexpr int kDismissalsToStop = 3;

}  // namespace

void RateMe::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.blocker != nullptr);
    ENGINE_ASSERT(data.stars != nullptr);
    ENGINE_ASSERT(data.title != nullptr);
    _scene = data;
}

void RateMe::Start() {
    _blockerImg = _scene.blocker->GetComponent<engine::UIImage>();
    _ratePanel = GetComponent<engine::RectTransform>();
    if (_ratePanel != nullptr) _startYpos = _ratePanel->AnchoredPosition().y;
}

void RateMe::ShowOffer(bool show) {
    if (Orvex::StorageModule::GetValue<int>(kWasRatedKey, 0) == 1) return;
    if (Orvex::StorageModule::GetValue<int>(kRateLaterKey, 0) >= kDismissalsToStop) return;
    if (!show && !_shown) return;
    _shown = show;
    if (show) {
        _scene.blocker->SetActive(true);
        if (_ratePanel != nullptr) engine::WidgetTweens::AnchorPosY(_ratePanel, 0.0f, _scene.showDelay);
        if (_blockerImg != nullptr) engine::WidgetTweens::Fade(_blockerImg, 0.8f, _scene.showDelay);
        return;
    }
    // Two closes store 2 and the offer can still appear; the third stores 3 and the check above
    // stops it.
    Orvex::StorageModule::SetValue<int>(kRateLaterKey,
                                        Orvex::StorageModule::GetValue<int>(kRateLaterKey, 0) + 1);
    if (_ratePanel != nullptr) engine::WidgetTweens::AnchorPosY(_ratePanel, _startYpos, _scene.showDelay);
    if (_blockerImg == nullptr) return;
    engine::GameObject* blocker = _scene.blocker;
    engine::WidgetTweens::Fade(_blockerImg, 0.0f, _scene.showDelay).OnComplete([blocker] {
        blocker->SetActive(false);
    });
}

void RateMe::RateGame(int rate) {
    (void)rate;
    if (!_shown) return;
    const int lit = _scene.stars->LitStars();
    if (lit == 0) {
        // With no star lit this counts as an ordinary dismissal, so the offer may come back.
        ShowOffer(false);
        return;
    }
    if (_scene.stars->GetActiveStars()) {
        platform::LinkOpener::Open(_scene.storeLink);
        ShowOffer(false);
        // Written after the close: with 1 already stored, ShowOffer would return early and leave
        // the panel up.
        Orvex::StorageModule::SetValue<int>(kWasRatedKey, 1);
        return;
    }
    // A low rating is an answer too: thank the player and ask no more.
    _scene.title->SetText(_scene.thanksText);
    ShowOffer(false);
    const int dismissals = Orvex::StorageModule::GetValue<int>(kRateLaterKey, 0);
    // Raised after the close for the same reason. On a first offer the close stores 1 and this
    // lifts it to 3.
    Orvex::StorageModule::SetValue<int>(kRateLaterKey, std::max(dismissals, kDismissalsToStop));
}

}  // namespace Zentrik
