#pragma once

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/tween/Tween.h"

namespace engine::test {

// The engine fixture with frames of 1/16 s, a binary fraction, so tween times add up exactly.
class TweenFixture : public EngineFixture {
protected:
    static constexpr double kFrame = 1.0 / 16.0;

    void TearDown() override {
        Time::SetTimeScale(1.0f);
        EngineFixture::TearDown();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) FrameLoop::RunFrame(kFrame);
    }
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

    // A float tween of `value` towards `end`.
    Tween FloatTo(float end, float duration) {
        return Tween::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }

    float value = 0.0f;
};

}  // namespace engine::test
