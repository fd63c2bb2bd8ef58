#include "engine/runtime/HeadlessDriver.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/MainThread.h"

#include <cmath>

namespace engine {
namespace {

// Frames needed for `seconds`, forgiving the rounding of seconds / frame length.
int FramesFor(double seconds, double frameSeconds) {
    return static_cast<int>(std::ceil(seconds / frameSeconds - 1e-9));
}

}  // namespace

void HeadlessDriver::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

void HeadlessDriver::RunSeconds(double seconds) {
    int frames = FramesFor(seconds, _frameSeconds);
    for (int i = 0; i < frames && !Application::QuitRequested(); ++i) RunFrame();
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
