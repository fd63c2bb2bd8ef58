#pragma once

namespace engine {

// Runs frames on simulated time: 1/60 s per frame, as fast as the machine allows.
class HeadlessDriver {
public:
    explicit HeadlessDriver(double frameSeconds = 1.0 / 60.0) : _frameSeconds(frameSeconds) {}

    void RunFrames(int count);
    // Runs whole frames until `seconds` of simulated time have passed or the application quits.
    void RunSeconds(double seconds);
    // Runs until Application::Quit() was called, or `maxSeconds` passed (then quits as the
    // application does). Returns true when the game itself asked to quit.
    bool RunUntilQuit(double maxSeconds);

    double FrameSeconds() const { return _frameSeconds; }

private:
    double _frameSeconds;
};

}  // namespace engine
