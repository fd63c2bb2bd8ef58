/*
 * Runs a gift that turns the claw golden for a number of seconds drawn from a wheel. A press spins
 * the wheel, its score is kept as the reward, and a rewarded video decides whether the countdown
 * starts. Update then counts down and finally ends golden mode and makes the gift ready again. A
 * negative _secondsLeft means no countdown is running, while _isReady tells whether a press is
 * accepted.
 */
#include "game/screens/GiftTimer.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/core/Claw.h"
#include "game/screens/RewardWheel.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/GlobalConstants.h"
#include "game/services/ServiceProvider.h"

#include <fmt/format.h>
#include <cmath>

namespace Zentrik {

void GiftTimer::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.Claww != nullptr);
    ENGINE_ASSERT(data.wheel != nullptr);
    ENGINE_ASSERT(data.giftButton != nullptr);
    ENGINE_ASSERT(data.timerText != nullptr);
    ENGINE_ASSERT(data.light != nullptr);
    _scene = data;
}

void GiftTimer::Start() {
    _scene.giftButton->OnClick().Subscribe(this, &GiftTimer::OpenGift);
    _secondsLeft = -1.0f;
    _scene.timerText->SetText(ReadyText);
}

void GiftTimer::Update() {
    if (_secondsLeft >= 0.0f) {
        _secondsLeft -= engine::Time::DeltaTime();
        // Zero still counts as running: with 0.01 s left, a 0.02 s frame gives -0.01 and ends the
        // countdown.
        if (_secondsLeft < 0.0f) {
            SetFalseTimer();
            return;
        }
        ShowCountdown();
        return;
    }
    // Runs once at most per idle spell, since ResetTimer sets _isReady.
    if (!_isReady) ResetTimer();
}

void GiftTimer::OpenGift() {
    if (!_isReady) return;
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
        analytics->SendEvent("bar_tap_home_screen_button");
    }
    // The wheel and the video answer later, when this component may be gone, so each callback
    // looks it up again and stops on null.
    engine::Ref<GiftTimer> self(this);
    _scene.wheel->Run([self](int score) {
        GiftTimer* gift = self.Get();
        if (gift == nullptr) return;
        gift->reward = score;
        Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
        if (ads == nullptr) {
            // With no ads provider the spin is treated as an unrewarded video, which leaves the
            // gift ready for another press.
            gift->OnRVGoldenClaw(false);
            return;
        }
        ads->ShowRV(Orvex::GlobalConstants::RVGoldenClaw, [self](bool rewardReceived) {
            if (GiftTimer* answered = self.Get()) answered->OnRVGoldenClaw(rewardReceived);
        });
    });
}

void GiftTimer::OnRVGoldenClaw(bool rewardReceived) {
    if (!rewardReceived) {
        engine::Log::Warning("OnRVGoldenClaw: Reward was not received!");
        ResetTimer();
        return;
    }
    _isReady = false;
    // The wheel's score is used directly as seconds: a score of 30 gives 30 s of golden claw.
    _secondsLeft = static_cast<float>(reward);
    _scene.giftButton->SetInteractable(false);
    _scene.Claww->EnableGoldenMode(true);
    _scene.light->SetLocalScale({1.0f, 1.0f, 1.0f});
    ShowCountdown();
    engine::Log::Debug(engine::Log::Format("GiftTimer: golden claw for {0} s", reward));
}

void GiftTimer::ResetTimer() {
    _secondsLeft = -1.0f;
    _isReady = true;
    _scene.giftButton->SetInteractable(true);
    _scene.timerText->SetText(ReadyText);
    // WholeSeconds never returns -1, so the next countdown always writes its first label over the
    // ready text, even when it starts at 0.
    _shownSeconds = -1;
    _scene.light->SetLocalScale({0.0f, 0.0f, 1.0f});
}

void GiftTimer::SetFalseTimer() {
    if (_scene.Claww->IsGolden()) _scene.Claww->EnableGoldenMode(false);
    ResetTimer();
}

void GiftTimer::ShowCountdown() {
    // The label changes once a second; formatting it every frame would cost more than the rest of the gift.
    const long whole = WholeSeconds(_secondsLeft);
    if (whole == _shownSeconds) return;
    _shownSeconds = whole;
    _scene.timerText->SetText(FormatCountdown(_secondsLeft));
}

long GiftTimer::WholeSeconds(float seconds) {
    // Rounds down and holds negatives at 0: 59.9 gives 59, -0.5 gives 0.
    return seconds > 0.0f ? static_cast<long>(std::floor(seconds)) : 0;
}

// Hours appear only when there are some: 3725 s gives 1:02:05, while 125 s gives 02:05.
std::string GiftTimer::FormatCountdown(float seconds) {
    const long whole = WholeSeconds(seconds);
    const long hours = whole / 3600;
    const long minutes = whole % 3600 / 60;
    const long rest = whole % 60;
    if (hours > 0) return fmt::format("{}:{:02}:{:02}", hours, minutes, rest);
    return fmt::format("{:02}:{:02}", minutes, rest);
}

}  // namespace Zentrik
