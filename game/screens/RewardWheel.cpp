/*
 * Runs one round of the arrow picker, from opening to payout. Run opens the wheel, keeps the
 * callback, sets the arrow swinging and starts the wait that brings the no-thanks button in.
 * Taking a reward stops both, measures the arrow's tip against the marks and passes the nearest
 * mark's score to the callback before the wheel closes. Declining closes it without calling back.
 * The scene data has to be set before any of this.
 */
#include "game/screens/RewardWheel.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "game/screens/ArrowMovement.h"
#include "game/screens/RewardPoint.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"

#include <utility>

namespace Zentrik {

namespace {

constexpr float kNoThanksDelay = 2.0f;
constexpr float kPulseGrowth = 0.25f;
constexpr float kPulseSeconds = 0.25f;

// Where a mark or the arrow's tip stands: a widget's place is its rect's centre in reference pixels,
// as its transform keeps no world position.
engine::Vector3 PlaceOf(const engine::Transform* transform) {
    if (const auto* rect = transform->GetGameObject()->GetComponent<engine::RectTransform>()) {
        const engine::Rect area = rect->ReferenceRect();
        // A rect at x 100 with width 40 gives 120. The arrow and the marks should all be widgets
        // or all be plain transforms, since reference pixels and world units do not compare.
        return {area.x + area.width * 0.5f, area.y + area.height * 0.5f, 0.0f};
    }
    return transform->Position();
}

// The square root is left out because only the order of distances matters to PickClosest.
float DistanceSquared(engine::Vector3 a, engine::Vector3 b) {
    const float x = a.x - b.x;
    const float y = a.y - b.y;
    const float z = a.z - b.z;
    return x * x + y * y + z * z;
}

}  // namespace

void RewardWheel::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.takeRewardButton != nullptr);
    ENGINE_ASSERT(data.noThanks != nullptr);
    ENGINE_ASSERT(data.arrowController != nullptr);
    ENGINE_ASSERT(data.arrow != nullptr);
    ENGINE_ASSERT(!data.points.empty());
    _scene = data;
}

void RewardWheel::Start() {
    _scene.noThanks->OnClick().Subscribe(this, &RewardWheel::Close);
    _scene.takeRewardButton->OnClick().Subscribe(this, &RewardWheel::TakeReward);
    engine::Transform* take = _scene.takeRewardButton->GetTransform();
    // The target is taken from the scale at this moment: a button at X scale 1 swings between 1
    // and 1.25.
    engine::TransformTweens::Scale(take, take->LocalScale().x + kPulseGrowth, kPulseSeconds)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void RewardWheel::Run(std::function<void(int)> onTaken) {
    GetGameObject()->SetActive(true);
    _scene.noThanks->GetGameObject()->SetActive(false);
    callback = std::move(onTaken);
    _scene.arrowController->Play();
    // A wait left from an earlier opening would show no-thanks too soon: opened at 0 s and again
    // at 1.5 s, the button would appear only 0.5 s into the second round.
    StopRoutine(noThanksDelay);
    noThanksDelay = StartRoutine(ShowNoThanksLater());
}

engine::Routine RewardWheel::ShowNoThanksLater() {
    co_await engine::WaitForSeconds(kNoThanksDelay);
    _scene.noThanks->GetGameObject()->SetActive(true);
}

void RewardWheel::TakeReward() {
    // The wait is stopped before the button is hidden, so it cannot bring no-thanks back after the
    // choice is made.
    StopRoutine(noThanksDelay);
    _scene.noThanks->GetGameObject()->SetActive(false);
    // The arrow is paused before the pick, so the score matches the place where the player sees it
    // stop.
    _scene.arrowController->Pause();
    RewardPoint* picked = PickClosest();
    if (picked == nullptr) {
        Close();
        return;
    }
    // Taken by value: the callback may run the wheel again.
    if (std::function<void(int)> taken = callback) taken(picked->Score());
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
        analytics->SendEvent("bar_tap_rv");
    }
    Close();
    engine::Log::Debug(engine::Log::Format("RewardWheel: took {0} from {1}", picked->Score(),
                                           picked->GetGameObject()->Name()));
}

RewardPoint* RewardWheel::PickClosest() const {
    if (_scene.points.empty() || _scene.arrow == nullptr) return nullptr;
    const engine::Vector3 tip = PlaceOf(_scene.arrow);
    RewardPoint* closest = _scene.points.front();
    float closestDistance = DistanceSquared(tip, PlaceOf(closest->GetTransform()));
    for (RewardPoint* point : _scene.points) {
        const float distance = DistanceSquared(tip, PlaceOf(point->GetTransform()));
        // Only a strictly farther mark is skipped. With squared distances 4, 9 and 4 the third
        // mark replaces the first.
        if (closestDistance < distance) continue;
        closest = point;
        closestDistance = distance;
    }
    return closest;
}

void RewardWheel::Close() {
    GetGameObject()->SetActive(false);
}

}  // namespace Zentrik
