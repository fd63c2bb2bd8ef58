/*
 * Swaps a backdrop and its sun or moon after a set number of sessions. Awake reads the threshold
 * and sets the first mark; ChangeDayState then counts sessions and, on reaching the mark, shows
 * the next phase and moves the mark on. SetSceneData must come before the first switch, which
 * divides by the number of phases.
 */
#include "game/core/DayBackgroundController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/RemoteConfigSettings.h"
#include "game/services/ServiceProvider.h"

#include <charconv>
#include <optional>
#include <string>

namespace Orvex {

namespace {

constexpr const char* kThresholdKey = "sessionBackgroundThreshold";

// from_chars stops at the first character that doesn't fit, so the end check is what rejects
// "12abc". Leading spaces, a plus sign and values beyond int fail too.
std::optional<int> PositiveInteger(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

int ReadThreshold() {
    const std::optional<int> builtIn =
        PositiveInteger(RemoteConfigSettings().Find(kThresholdKey).value_or(""));
    ENGINE_ASSERT(builtIn.has_value());
    BaseRemoteConfigProvider* remote = ServiceProvider::RemoteConfig();
    // Without a remote provider the built-in value is used silently; 1 keeps the threshold
    // positive if even that one failed to parse.
    if (remote == nullptr || !builtIn) return builtIn.value_or(1);
    const std::string text = remote->GetParameter(kThresholdKey);
    if (const std::optional<int> served = PositiveInteger(text)) return *served;
    engine::Log::Warning(engine::Log::Format(
        "DayBackgroundController: \"{0}\" is not a positive integer; using {1}", text, *builtIn));
    return *builtIn;
}

}  // namespace

void DayBackgroundController::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.background != nullptr);
    ENGINE_ASSERT(data.actor != nullptr);
    ENGINE_ASSERT(!data.data.empty());
    _scene = data;
}

void DayBackgroundController::Awake() {
    const int threshold = ReadThreshold();
    sessionsToNextBackground = threshold + currIndex;
    sessionBackgroundThreshold = threshold;
}

void DayBackgroundController::ChangeDayState() {
    ++currIndex;
    if (currIndex < sessionsToNextBackground) return;
    currentBackground = (currentBackground + 1) % static_cast<int>(_scene.data.size());
    const DayData& phase = _scene.data[static_cast<size_t>(currentBackground)];
    _scene.background->SetSprite(phase.Background);
    _scene.actor->SetSprite(phase.IsSun ? _scene.sun : _scene.moon);
    _scene.actor->GetTransform()->SetPosition(phase.ActorPosition);
    // Counted from the current session: with a threshold of 3 the switches fall on calls 3, 6 and
    // 9.
    sessionsToNextBackground = currIndex + sessionBackgroundThreshold;
}

}  // namespace Orvex
