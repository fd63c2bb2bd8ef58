/*
 * Simulates an audio ad with a playing flag, a timer and a set of events. Show records the
 * settings made so far, fires the opening events and schedules the end; the ad then finishes
 * either through that timer, which pays the reward, or through Close, which does not. Both endings
 * clear the flag first, so whichever comes second does nothing.
 */
#include "sdk/AudioAdUnit.h"

#include "sdk/EventLog.h"
#include "sdk/SdkHost.h"

namespace sdk {

// Held by shared_ptr so that the end timer can keep a weak reference and notice that the unit is
// gone.
struct AudioAdUnit::State {
    Type type = Type::AudioLogoAd;
    std::string anchor;
    Color main{1, 1, 1, 1};
    Color background{0, 0, 0, 1};
    Color progressBar{1, 1, 1, 1};
    ActionButton button = ActionButton::None;
    float buttonDelay = 0.0f;
    bool playing = false;
    int play = 0;  // counts shows, so a stale end of an earlier play is ignored
    engine::Event<bool> availabilityChanged;
    engine::Event<> shown;
    engine::Event<> clicked;
    engine::Event<> impression;
    engine::Event<> closed;
    engine::Event<float> reward;
};

namespace {

constexpr const char* kSink = "audio_ads";

}  // namespace

AudioAdUnit::AudioAdUnit(Type type) : _state(std::make_shared<State>()) {
    _state->type = type;
}

// Destroying the unit while its ad plays releases the state, so the timer finds nothing to lock
// and neither Reward nor Closed fires.
AudioAdUnit::~AudioAdUnit() = default;

void AudioAdUnit::LinkLogoToAnchor(std::string anchorName) {
    _state->anchor = std::move(anchorName);
}

void AudioAdUnit::SetColors(Color main, Color background) {
    _state->main = main;
    _state->background = background;
}

void AudioAdUnit::SetProgressBarColor(Color color) {
    _state->progressBar = color;
}

void AudioAdUnit::SetActionButton(ActionButton button, float delaySeconds) {
    _state->button = button;
    _state->buttonDelay = delaySeconds;
}

bool AudioAdUnit::IsAvailable() const {
    return !_state->playing;
}

bool AudioAdUnit::IsPlaying() const {
    return _state->playing;
}

void AudioAdUnit::Show() {
    if (_state->playing) return;
    _state->playing = true;
    // If play 1 is closed at 3 s and play 2 starts at 4 s, the timer of play 1 fires at 10 s, sees
    // 2 instead of 1 and leaves play 2 running until 14 s.
    const int play = ++_state->play;
    EventLog::Record(kSink, "show",
                     {{"anchor", _state->anchor},
                      {"action_button", static_cast<int>(_state->button)},
                      {"action_button_delay", _state->buttonDelay},
                      {"main_color", _state->main},
                      {"background_color", _state->background},
                      {"progress_bar_color", _state->progressBar}});
    _state->shown.Invoke();
    _state->impression.Invoke();
    _state->availabilityChanged.Invoke(false);
    std::weak_ptr<State> weak = _state;
    SdkHost::After(kLengthSeconds, [weak, play] {
        // The locked pointer also keeps the events alive while they are invoked, even if a handler
        // destroys the unit.
        std::shared_ptr<State> state = weak.lock();
        if (!state || !state->playing || state->play != play) return;
        state->playing = false;
        state->reward.Invoke(1.0f);
        state->closed.Invoke();
        state->availabilityChanged.Invoke(true);
    });
}

void AudioAdUnit::Close() {
    if (!_state->playing) return;
    _state->playing = false;
    _state->closed.Invoke();
    _state->availabilityChanged.Invoke(true);
}

engine::Event<bool>& AudioAdUnit::AvailabilityChanged() {
    return _state->availabilityChanged;
}
engine::Event<>& AudioAdUnit::Shown() {
    return _state->shown;
}
engine::Event<>& AudioAdUnit::Clicked() {
    return _state->clicked;
}
engine::Event<>& AudioAdUnit::Impression() {
    return _state->impression;
}
engine::Event<>& AudioAdUnit::Closed() {
    return _state->closed;
}
engine::Event<float>& AudioAdUnit::Reward() {
    return _state->reward;
}

}  // namespace sdk
