#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Absorbs the rounding of summed frame times, so 0.02 s made of frames counts as a whole step.
constexpr double kStepEpsilon = 1e-9;

// What DeltaTime answers, after the frame's time or the fixed step's flag changes.
void KeepCurrentDeltaTime(detail::TimeState& state) {
    state.currentDeltaTime = state.inFixedStep ? Time::FixedDeltaTime() : state.deltaTime;
}

}  // namespace

float Time::TimeScale() {
    return _state.timeScale;
}
void Time::SetTimeScale(float scale) {
    _state.timeScale = std::max(scale, 0.0f);
}
float Time::UnscaledDeltaTime() {
    return _state.unscaledDeltaTime;
}
double Time::ElapsedTime() {
    return _state.elapsed;
}
double Time::UnscaledElapsedTime() {
    return _state.unscaledElapsed;
}
double Time::RealtimeSinceStartup() {
    return _state.realtime;
}
int64_t Time::FrameCount() {
    return _state.frameCount;
}
float Time::FixedDeltaTime() {
    return kFixedDeltaTime;
}
bool Time::InFixedStep() {
    return _state.inFixedStep;
}

void Time::BeginFrame(double unscaledDelta, double realDelta) {
    State& state = _state;
    unscaledDelta = std::max(unscaledDelta, 0.0);
    double scaled = unscaledDelta * state.timeScale;
    state.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    state.deltaTime = static_cast<float>(scaled);
    KeepCurrentDeltaTime(state);
    state.elapsed += scaled;
    state.unscaledElapsed += unscaledDelta;
    state.realtime += std::max(realDelta, 0.0);
    state.fixedAccumulator += scaled;
    ++state.frameCount;
}

int Time::TakeFixedSteps() {
    State& state = _state;
    int steps = 0;
    while (steps < kMaxFixedStepsPerFrame && state.fixedAccumulator + kStepEpsilon >= kFixedDeltaTime) {
        state.fixedAccumulator -= kFixedDeltaTime;
        ++steps;
    }
    // Over the cap: keep only the part of a step, drop the whole steps.
    if (state.fixedAccumulator >= kFixedDeltaTime)
        state.fixedAccumulator = std::fmod(state.fixedAccumulator, kFixedDeltaTime);
    return steps;
}

void Time::SetInFixedStep(bool inFixedStep) {
    _state.inFixedStep = inFixedStep;
    KeepCurrentDeltaTime(_state);
}

void Time::Reset() {
    _state = State{};
}

}  // namespace engine
