/*
 * Keeps the sticker's state in one struct without a lock and records launching, showing, closing
 * and raised events. Launch and SetStickerPosition belong before ShowSticker: without the first it
 * does nothing, and it records the position held at that moment.
 */
#include "sdk/RewardsProgram.h"

#include "sdk/EventLog.h"

namespace sdk {
namespace {

// Main thread only.
struct State {
    bool launched = false;
    bool shown = false;
    float x = 0.0f;
    float y = 0.0f;
};

State state;

}  // namespace

void RewardsProgram::Launch() {
    if (state.launched) return;
    state.launched = true;
    EventLog::Record("rewards", "launch");
}

bool RewardsProgram::IsLaunched() {
    return state.launched;
}

void RewardsProgram::SetStickerPosition(float xPercent, float yPercent) {
    state.x = xPercent;
    state.y = yPercent;
}

void RewardsProgram::ShowSticker() {
    if (!state.launched) return;
    state.shown = true;
    EventLog::Record("rewards", "show_sticker", {{"x", state.x}, {"y", state.y}});
}

bool RewardsProgram::StickerShown() {
    return state.shown;
}

void RewardsProgram::Close() {
    state.shown = false;
    EventLog::Record("rewards", "close");
}

// Built on first use, so it exists however early a subscriber asks for it.
engine::Event<std::string>& RewardsProgram::OnEvent() {
    static engine::Event<std::string> onEvent;
    return onEvent;
}

void RewardsProgram::RaiseEvent(const std::string& text) {
    EventLog::Record("rewards", "event", {{"text", text}});
    OnEvent().Invoke(text);
}

// Replaces the state only; subscribers of OnEvent stay, and Launch works again.
void RewardsProgram::Reset() {
    state = State{};
}

}  // namespace sdk
