#include "engine/runtime/Time.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kFixedDeltaTime = 0.02f;
// Absorbs the rounding of summed frame times, so 0.02 s made of frames counts as a whole step.
constexpr double kStepEpsilon = 1e-9;

struct TimeState {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double elapsed = 0.0;
    double unscaledElapsed = 0.0;
    double realtime = 0.0;
    double fixedAccumulator = 0.0;
    int64_t frameCount = 0;
    bool inFixedStep = false;
};

TimeState& State() {
    static TimeState state;
    return state;
}

}  // namespace

float Time::TimeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    State().timeScale = std::max(scale, 0.0f);
}
float Time::DeltaTime() {
    return State().inFixedStep ? kFixedDeltaTime : State().deltaTime;
}
float Time::UnscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
double Time::ElapsedTime() {
    return State().elapsed;
}
double Time::UnscaledElapsedTime() {
    return State().unscaledElapsed;
}
double Time::RealtimeSinceStartup() {
    return State().realtime;
}
int64_t Time::FrameCount() {
    return State().frameCount;
}
float Time::FixedDeltaTime() {
    return kFixedDeltaTime;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

void Time::BeginFrame(double unscaledDelta, double realDelta) {
    TimeState& state = State();
    unscaledDelta = std::max(unscaledDelta, 0.0);
    double scaled = unscaledDelta * state.timeScale;
    state.unscaledDeltaTime = static_cast<float>(unscaledDelta);
    state.deltaTime = static_cast<float>(scaled);
    state.elapsed += scaled;
    state.unscaledElapsed += unscaledDelta;
    state.realtime += std::max(realDelta, 0.0);
    state.fixedAccumulator += scaled;
    ++state.frameCount;
}

int Time::TakeFixedSteps() {
    TimeState& state = State();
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
    State().inFixedStep = inFixedStep;
}

void Time::Reset() {
    State() = TimeState{};
}

}  // namespace engine
