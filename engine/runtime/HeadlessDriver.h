#pragma once

namespace engine {

// What a headless driver does about outside answers (work promised to the main thread, such as HTTP
// replies) while they are in flight.
enum class OutsideAnswers {
    // Simulated time runs on; an answer arrives in whichever frame follows its arrival in wall time.
    RunOn,
    // Simulated time waits before each frame until every promised answer is posted, so each answer
    // arrives in the frame after its request whatever the machine's load.
    HoldTime,
};

// Runs frames on simulated time: 1/60 s per frame, as fast as the machine allows.
class HeadlessDriver {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    explicit HeadlessDriver(double frameSeconds = kFrameSeconds,
                            OutsideAnswers answers = OutsideAnswers::RunOn)
        : _frameSeconds(frameSeconds), _answers(answers) {}

    void RunFrames(int count);
    // Runs whole frames until `seconds` of simulated time have passed or the application quits.
    void RunSeconds(double seconds);
    // Runs until Application::Quit() was called, or `maxSeconds` passed (then quits as the
    // application does). Returns true when the game itself asked to quit.
    bool RunUntilQuit(double maxSeconds);

    double FrameSeconds() const { return _frameSeconds; }

private:
    void RunFrame() const;

    double _frameSeconds;
    OutsideAnswers _answers;
};

}  // namespace engine
