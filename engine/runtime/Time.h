#pragma once

#include <cstdint>

namespace engine {
namespace detail {

// What the frame loop writes into Time.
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
    // What DeltaTime answers, kept as one value for the many hooks that read it: the fixed step
    // inside the steps, else deltaTime.
    float currentDeltaTime = 0.0f;
};

}  // namespace detail

// Frame timing. Written by the frame loop; read by everyone.
class Time {
public:
    // Game speed: 1 normal, 0 stops scaled time, fixed steps and scaled waits.
    static float TimeScale();
    static void SetTimeScale(float scale);

    // Seconds of scaled time in this frame (TimeScale x UnscaledDeltaTime); inside FixedUpdate,
    // the fixed step.
    static float DeltaTime() { return _state.currentDeltaTime; }
    // Seconds of this frame whatever the time scale.
    static float UnscaledDeltaTime();
    // Scaled seconds since start (the game clock).
    static double ElapsedTime();
    // Unscaled seconds since start.
    static double UnscaledElapsedTime();
    // Seconds of the driver's real clock since start (simulated in headless runs).
    static double RealtimeSinceStartup();
    static int64_t FrameCount();
    // 0.02 s.
    static float FixedDeltaTime();
    // At most this many fixed steps run in one frame; scaled time beyond them is dropped, so a slow
    // frame cannot snowball into ever more steps (the game slows down instead).
    static constexpr int kMaxFixedStepsPerFrame = 8;
    // True while the fixed steps run.
    static bool InFixedStep();

    // Frame loop only.
    static void BeginFrame(double unscaledDelta, double realDelta);
    // Fixed steps due this frame (accumulated scaled time / 0.02 s, capped), taken off the accumulator.
    static int TakeFixedSteps();
    static void SetInFixedStep(bool inFixedStep);
    static void Reset();

private:
    static constexpr float kFixedDeltaTime = 0.02f;
    using State = detail::TimeState;
    // Read inline: every walking object asks for DeltaTime every frame.
    static inline State _state;
};

}  // namespace engine
