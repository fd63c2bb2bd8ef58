/*
 * Checks the engine's clocks, the fixed-step count and the headless driver's stopping rules
 * against exact frame lengths. Frames are fed with chosen durations, so expected times and counts
 * follow by arithmetic. Tests that need several runs call FrameLoop::Shutdown between them to
 * start again from zero.
 */
#include "engine/runtime/Application.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/testing/EngineFixture.h"

namespace engine {
namespace {

class FixedCounter : public Component {
public:
    void FixedUpdate() override {
        ++steps;
        EXPECT_TRUE(Time::InFixedStep());
        EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.02f);
    }
    int steps = 0;
};

class TimeTest : public test::EngineFixture {};

TEST_F(TimeTest, FixedStepsFollowScaledTime) {
    struct Case {
        double frameSeconds;
        int frames;
        float timeScale;
        int steps;
    };
    // The step count is scaled time divided by 0.02 s: 60 frames of 1/60 s at scale 2 make 2 s,
    // hence 100 steps. A 1 s frame would call for 50, so there the cap decides.
    const Case cases[] = {
        {1.0 / 60.0, 60, 1.0f, 50},  // one second
        {1.0 / 60.0, 60, 2.0f, 100},
        {1.0 / 60.0, 60, 0.5f, 25},
        {1.0 / 60.0, 60, 0.0f, 0},   // time scale 0: no fixed step at all
        {1.0 / 30.0, 30, 1.0f, 50},
        {1.0, 1, 1.0f, Time::kMaxFixedStepsPerFrame},  // a long frame is capped
        {1.0, 3, 1.0f, 3 * Time::kMaxFixedStepsPerFrame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.frameSeconds << " s x " << c.frames << " at " << c.timeScale);
        FrameLoop::Shutdown();
        auto* counter = SceneManager::CreateScene("Steps")->CreateGameObject("Counter")->AddComponent<FixedCounter>();
        Time::SetTimeScale(c.timeScale);
        HeadlessDriver(c.frameSeconds).RunFrames(c.frames);
        EXPECT_EQ(counter->steps, c.steps);
        EXPECT_FALSE(Time::InFixedStep());
    }
}

TEST_F(TimeTest, ClocksAdvanceByTheirOwnRules) {
    Time::SetTimeScale(0.5f);
    RunFrames(60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_NEAR(Time::ElapsedTime(), 0.5, 1e-9);
    EXPECT_NEAR(Time::UnscaledElapsedTime(), 1.0, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);

    Time::SetTimeScale(0.0f);
    FrameLoop::RunFrame(0.1, 2.0);  // a window frame: the real clock may run ahead of frame time
    // Scale 0 freezes the scaled clock at 0.5. The unscaled clock adds the 0.1 s frame, and the
    // real one adds 2 s.
    EXPECT_NEAR(Time::ElapsedTime(), 0.5, 1e-9);
    EXPECT_NEAR(Time::UnscaledElapsedTime(), 1.1, 1e-9);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 3.0, 1e-9);
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeTest, UtcClockIsTheStartPlusRealTime) {
    using namespace std::chrono;
    Clock::TimePoint start = sys_days{year{2026} / 3 / 1} + hours{12};
    Clock::SetStartUtc(start);
    // Stops scaled time, which shows that the UTC clock does not depend on it.
    Time::SetTimeScale(0.0f);
    RunSeconds(90.0);
    EXPECT_EQ(duration_cast<seconds>(Clock::UtcNow() - start).count(), 90);
    EXPECT_EQ(Clock::StartUtc(), start);
}

TEST_F(TimeTest, AHeadlessLimitPastAnyFrameCountStillRunsUntilTheQuit) {
    // At 60 frames a second the first limit is 2147483700 frames, just past the largest 32-bit
    // signed integer, 2147483647. The second is beyond any integer type.
    for (double limit : {35791395.0, 1e300}) {
        FrameLoop::Shutdown();
        int frames = 0;
        FrameLoop::AddSystem(FramePhase::Input, [&] {
            if (++frames == 3) Application::Quit();
        });
        EXPECT_TRUE(Driver().RunUntilQuit(limit)) << limit;
        EXPECT_EQ(frames, 3) << limit;
    }
}

TEST_F(TimeTest, HeadlessDriverStopsWhenTheGameQuits) {
    int frames = 0;
    FrameLoop::AddSystem(FramePhase::Input, [&] {
        if (++frames == 10) Application::Quit();
    });
    bool quitCalled = false;
    Application::OnQuit([&] { quitCalled = true; });
    EXPECT_TRUE(Driver().RunUntilQuit(60.0));
    EXPECT_EQ(frames, 10);
    EXPECT_TRUE(quitCalled);

    FrameLoop::Shutdown();
    // With the quitting system gone, the driver reaches its limit and returns false. The count of
    // 30, which is 0.5 s at 60 frames a second, leaves out the ten frames before the shutdown.
    EXPECT_FALSE(Driver().RunUntilQuit(0.5));
    EXPECT_EQ(Time::FrameCount(), 30);
}

}  // namespace
}  // namespace engine
