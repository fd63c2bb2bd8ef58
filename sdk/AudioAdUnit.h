#pragma once

#include "engine/runtime/Event.h"

#include <array>
#include <memory>
#include <string>

namespace sdk {

// One audio advertisement of the audio-ad SDK: available as soon as it is created, plays for
// kLengthSeconds of real time once shown, then pays its reward and closes.
class AudioAdUnit {
public:
    enum class Type { AudioLogoAd, AudioBannerAd, AudioIconAd };
    enum class ActionButton { Mute, Close, None };
    using Color = std::array<float, 4>;  // r, g, b, a in [0, 1]

    static constexpr float kLengthSeconds = 10.0f;

    explicit AudioAdUnit(Type type);
    ~AudioAdUnit();
    AudioAdUnit(const AudioAdUnit&) = delete;
    AudioAdUnit& operator=(const AudioAdUnit&) = delete;

    void LinkLogoToAnchor(std::string anchorName);
    void SetColors(Color main, Color background);
    void SetProgressBarColor(Color color);
    void SetActionButton(ActionButton button, float delaySeconds);

    bool IsAvailable() const;
    bool IsPlaying() const;
    // Starts playing when available; the events follow on the main thread.
    void Show();
    // Stops a playing ad early (no reward) and fires Closed.
    void Close();

    // Main thread. Shown, Clicked and Impression carry nothing; Reward the amount earned.
    engine::Event<bool>& AvailabilityChanged();
    engine::Event<>& Shown();
    engine::Event<>& Clicked();
    engine::Event<>& Impression();
    engine::Event<>& Closed();
    engine::Event<float>& Reward();

private:
    struct State;
    std::shared_ptr<State> _state;
};

}  // namespace sdk
