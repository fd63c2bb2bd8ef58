#include "engine/runtime/HeadlessDriver.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThread.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

// More frames than any run lasts; a longer limit is cut to it rather than overflowing the count.
constexpr double kMaxFrames = 0x1p62;

// Frames needed for `seconds`, forgiving the rounding of seconds / frame length.
int64_t FramesFor(double seconds, double frameSeconds) {
    const double frames = std::ceil(seconds / frameSeconds - 1e-9);
    if (!(frames > 0.0)) return 0;
    return static_cast<int64_t>(std::min(frames, kMaxFrames));
}

}  // namespace

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessDriver::RunSeconds(double seconds) {
    const int64_t frames = FramesFor(seconds, _frameSeconds);
    for (int64_t i = 0; i < frames && !Application::QuitRequested(); ++i) RunFrame();
}

void HeadlessDriver::RunFrame() const {
    if (_answers == OutsideAnswers::HoldTime) MainThread::WaitForPromises();
    FrameLoop::RunFrame(_frameSeconds);
}

bool HeadlessDriver::RunUntilQuit(double maxSeconds) {
    RunSeconds(maxSeconds);
    bool asked = Application::QuitRequested();
    Application::Quit();
    Application::RunQuit();
    return asked;
}

}  // namespace engine
