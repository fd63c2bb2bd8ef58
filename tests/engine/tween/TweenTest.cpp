/*
 * Drives single tweens through whole frames and checks the values they write, the callbacks they
 * run and what their handles report. A tween reads its start through the getter when it first
 * moves, writes through the setter each frame, and ends by completing or by being killed; only the
 * first runs OnComplete. Handles may outlive their tween and then do nothing. Further tests cover
 * changes made from inside callbacks, targets that vanish, scaled and unscaled time, and routines
 * that wait for a tween. Most tests share the fixture's value, and frames of 1/16 s make the times
 * exact.
 */
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tween.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

class TweenTest : public test::TweenFixture {};

// The fixture already derives from the googletest base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time.
class EveryEaseTween : public test::TweenFixture, public ::testing::WithParamInterface<Ease> {};

TEST_P(EveryEaseTween, LeavesTheStartAndLandsExactlyOnTheEnd) {
    value = 0.1f;
    int completed = 0;
    const Tween tween = FloatTo(0.7f, 0.5f).SetEase(GetParam()).OnComplete([&] { ++completed; });
    // Half a second is 8 frames, so the tween must still be active after 7 and end in the eighth.
    // The two frames after that would expose a second completion.
    Frames(7);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    // Going from 0.1 to 0.7 by adding a difference can miss the end by a bit in float arithmetic,
    // so the last frame has to give the end value itself.
    EXPECT_EQ(value, 0.7f);
    EXPECT_FALSE(tween.IsActive());
    Frames(2);
    EXPECT_EQ(completed, 1);
}

INSTANTIATE_TEST_SUITE_P(Tween, EveryEaseTween,
                         ::testing::Values(Ease::Linear, Ease::InOutSine, Ease::OutQuad, Ease::InOutCubic,
                                           Ease::InQuart, Ease::OutQuint, Ease::InOutExpo, Ease::InCirc,
                                           Ease::OutBack, Ease::InOutElastic, Ease::OutBounce,
                                           Ease::InBounce),
                         [](const auto& info) { return std::string(EaseName(info.param)); });

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    FloatTo(1.0f, 1.0f);
    Seconds(0.5);
    // At half time OutQuad gives 1 - 0.5 * 0.5 = 0.75, while a linear tween would stand at 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheTweenFirstMoves) {
    value = 5.0f;
    const Tween tween = FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    value = 6.0f;
    Seconds(0.25);
    // While the delay lasts the setter is not called, so the 6 written from outside survives.
    EXPECT_EQ(value, 6.0f);
    value = 8.0f;  // moved by something else during the delay
    Seconds(0.75);
    // After 1 s in total, the tween has run for 0.5 s. It took its start of 8 when the delay
    // ended: 8 + (10 - 8) / 2 = 9. A start read at creation would give 7.5.
    EXPECT_FLOAT_EQ(value, 9.0f);
    Seconds(0.5);
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(tween.IsActive());
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    float endValue;  // tween from 1 to 3
};

TEST_F(TweenTest, LoopsPlayTheirCountAndEndWhereTheirTypeSays) {
    const std::vector<LoopCase> cases{
        {"restart x3", 3, LoopType::Restart, 3.0f},
        {"yoyo x2", 2, LoopType::Yoyo, 1.0f},
        {"yoyo x3", 3, LoopType::Yoyo, 3.0f},
        {"incremental x3", 3, LoopType::Incremental, 7.0f},
        {"zero means once", 0, LoopType::Restart, 3.0f},
    };
    for (const LoopCase& c : cases) {
        value = 1.0f;
        // Mirrors the rule under test: a count of 0 still plays once. Endless loops, given as -1,
        // do not occur in this table.
        const int plays = c.loops < 1 ? 1 : c.loops;
        int completed = 0;
        const Tween tween =
            FloatTo(3.0f, 0.5f).SetEase(Ease::InOutSine).SetLoops(c.loops, c.type).OnComplete([&] {
                ++completed;
            });
        // One frame before the end only the earlier loops count as completed. The last loop and
        // the tween then end together in the next frame.
        Seconds(0.5 * plays - kFrame);
        EXPECT_TRUE(tween.IsActive()) << c.name;
        EXPECT_EQ(tween.CompletedLoops(), plays - 1) << c.name;
        Frames(1);
        EXPECT_FALSE(tween.IsActive()) << c.name;
        EXPECT_EQ(value, c.endValue) << c.name;
        EXPECT_EQ(completed, 1) << c.name;
    }
}

TEST_F(TweenTest, YoyoComesBackTheWayItWent) {
    FloatTo(4.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    Seconds(0.25);
    EXPECT_EQ(value, 1.0f);
    Seconds(1.0);
    // At 1.25 s the second loop is a quarter of its way back from 4, which leaves 3.
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, EndlessLoopsRunUntilKilled) {
    int completed = 0;
    int killed = 0;
    Tween tween = FloatTo(1.0f, 0.5f).SetLoops(-1).OnComplete([&] { ++completed; }).OnKill([&] { ++killed; });
    Seconds(100.0);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(tween.CompletedLoops(), 200);
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // OnComplete waits for the last loop, which an endless tween does not have, and a plain Kill
    // does not run it either.
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, CompleteOnAnEndlessTweenEndsItsCurrentLoop) {
    Tween tween = FloatTo(2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    Seconds(1.25);
    tween.Complete();
    // At 1.25 s the tween is in its second loop, on the way back, so the end of the current loop
    // is the start value 0 and not 2.
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, KillByIdKillsEveryTweenWithThatId) {
    std::array<float, 5> values{};
    std::vector<Tween> tweens;
    for (float& v : values)
        tweens.push_back(Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 10.0f, 1.0f));
    tweens[0].SetId("coins");
    tweens[1].SetId("coins");
    tweens[2].SetId("gems");
    tweens[3].SetId(7);
    tweens[4].SetId("7");

    EXPECT_EQ(Tween::Kill("coins"), 2);
    EXPECT_FALSE(tweens[0].IsActive());
    EXPECT_FALSE(tweens[1].IsActive());
    EXPECT_TRUE(tweens[2].IsActive());
    // The number 7 and the text "7" are different ids, so tweens[4] lives on. Passing true
    // completes the tween before it goes, which is why its value jumps to 10.
    EXPECT_EQ(Tween::Kill(7, true), 1);
    EXPECT_EQ(values[3], 10.0f);
    EXPECT_TRUE(tweens[4].IsActive());
    EXPECT_EQ(Tween::Kill("coins"), 0);
    EXPECT_EQ(Tween::ActiveCount(), 2);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutTouchingIt) {
    GameObject* object = Spawn("Label");
    Transform* transform = object->GetTransform();
    int sets = 0;
    int completed = 0;
    int killed = 0;
    const Tween tween = Tween::To([transform] { return transform->LocalPosition().x; },
                                  [transform, &sets](float x) {
                                      ++sets;
                                      transform->SetLocalPosition({x, 0.0f});
                                  },
                                  5.0f, 1.0f)
                            .SetTarget(transform)
                            .OnComplete([&] { ++completed; })
                            .OnKill([&] { ++killed; });
    Frames(2);
    EXPECT_EQ(sets, 2);
    Object::Destroy(object);
    Frames(1);  // destroyed at the end of this frame; the tween still ran in it
    const int setsBefore = sets;
    Frames(3);
    EXPECT_EQ(sets, setsBefore);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
}

TEST_F(TweenTest, CompletingATweenWhoseTargetIsGoneOnlyKillsIt) {
    GameObject* object = Spawn("Label");
    Transform* transform = object->GetTransform();
    int completed = 0;
    Tween tween = Tween::To([transform] { return transform->LocalPosition().x; },
                            [transform](float x) {
                                transform->SetLocalPosition({x, 0.0f});
                            },
                            5.0f, 1.0f)
                      .SetTarget(transform)
                      .OnComplete([&] { ++completed; });
    Object::DestroyImmediate(object);
    // Completing would normally write the end value, here through a pointer to a destroyed
    // transform. The target therefore has to be checked first, and the tween is killed without a
    // write or a completion.
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, KillTargetKillsOnlyThatTargetsTweens) {
    GameObject* a = Spawn("A");
    GameObject* b = Spawn("B");
    const Tween first = FloatTo(1.0f, 1.0f).SetTarget(a);
    const Tween second = FloatTo(1.0f, 1.0f).SetTarget(a);
    const Tween other = FloatTo(1.0f, 1.0f).SetTarget(b);
    EXPECT_EQ(Tween::KillTarget(a), 2);
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(Tween::KillTarget(nullptr), 0);
}

TEST_F(TweenTest, PauseHoldsAndPlayResumes) {
    Tween tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25);
    tween.Pause();
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(tween.IsPlaying());
    Seconds(1.0);
    // A paused tween does not gather time: 0.25 s before the pause and 0.5 s after it give 0.75,
    // however long the pause lasted.
    EXPECT_EQ(value, 0.25f);
    tween.Play();
    EXPECT_TRUE(tween.IsPlaying());
    Seconds(0.5);
    EXPECT_EQ(value, 0.75f);
    EXPECT_EQ(tween.Elapsed(), 0.75f);
}

TEST_F(TweenTest, SettingsChangedWhileRunningTakeEffect) {
    GameObject* owner = Spawn("Owner");
    Tween tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25);
    // A delay set in the middle of a run holds the tween where it is for that long, then it
    // carries on from 0.25 instead of starting over.
    tween.SetDelay(0.25f);
    Seconds(0.25);
    EXPECT_EQ(value, 0.25f);
    int updates = 0;
    tween.OnUpdate([&] { ++updates; });
    Seconds(0.25);
    EXPECT_EQ(value, 0.5f);
    // The callback was added after the delay had passed, so it counts the 4 frames of 0.25 s.
    EXPECT_EQ(updates, 4);
    tween.OnUpdate(nullptr).SetTarget(owner).SetLoops(2);
    Object::DestroyImmediate(owner);
    Frames(1);
    EXPECT_FALSE(tween.IsActive());
    // The target was given while the tween was running and is gone before the next frame, so the
    // tween dies without another write, even with a second loop still to play.
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenTest, AFinishedOrKilledHandleDoesNothing) {
    Tween done = FloatTo(1.0f, 0.25f);
    Seconds(0.5);
    Tween killed = FloatTo(2.0f, 1.0f);
    killed.Kill();
    const Tween reuser = FloatTo(3.0f, 1.0f);  // may take a freed slot: old handles must not reach it
    // One handle ended by itself and one was killed, and both must behave alike. If a stale handle
    // reached a reused slot, these calls would pause, kill or reconfigure reuser, which the checks
    // after the loop would show.
    for (Tween* stale : {&done, &killed}) {
        stale->Pause();
        stale->Kill(true);
        stale->Complete();
        stale->SetLoops(5).SetDelay(1.0f).OnComplete([] { FAIL(); });
        EXPECT_FALSE(stale->IsActive());
        EXPECT_FALSE(stale->IsPlaying());
        EXPECT_EQ(stale->Duration(), 0.0f);
        EXPECT_EQ(stale->Elapsed(), 0.0f);
        EXPECT_EQ(stale->CompletedLoops(), 0);
    }
    EXPECT_FALSE(Tween().IsActive());
    EXPECT_TRUE(reuser.IsPlaying());
    Seconds(1.0);
    EXPECT_EQ(value, 3.0f);
}

TEST_F(TweenTest, OnUpdateRunsEveryFrameAndOnCompleteOnce) {
    std::vector<float> seen;
    int completed = 0;
    FloatTo(1.0f, 0.5f).OnUpdate([&] { seen.push_back(value); }).OnComplete([&] { ++completed; });
    Seconds(1.0);
    // Half a second gives 8 calls, the last one in the completing frame, and none after that. The
    // final entry of 1 shows that the callback runs after the new value is written.
    ASSERT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.back(), 1.0f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SpeedBasedDurationIsDistanceOverSpeed) {
    value = 1.0f;
    // In speed-based mode the second argument is units per second. The distance is 8 - 1 = 7, and
    // 7 / 3.5 gives 2 s.
    const Tween tween = FloatTo(8.0f, 3.5f).SetSpeedBased().SetEase(Ease::Linear);
    // The distance depends on the start, which is read only in the first frame, so the duration is
    // reported as 0 until then.
    EXPECT_EQ(tween.Duration(), 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(tween.Duration(), 2.0f);
    Seconds(1.0 - kFrame);
    // One second has passed at 3.5 units per second: 1 + 3.5 = 4.5.
    EXPECT_FLOAT_EQ(value, 4.5f);
    Seconds(1.0);
    EXPECT_EQ(value, 8.0f);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    bool called = false;
    Tween::To([&] { return scaled; }, [&](float v) { scaled = v; }, 1.0f, 0.5f);
    Tween::To([&] { return unscaled; }, [&](float v) { unscaled = v; }, 1.0f, 0.5f).SetUpdate(true);
    // The last argument makes the call follow unscaled time, as SetUpdate(true) does for the tween
    // above.
    Tween::DelayedCall(
        0.5f, [&] { called = true; }, true);
    Time::SetTimeScale(0.0f);
    Seconds(1.0);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_TRUE(called);
    Time::SetTimeScale(1.0f);
    // The scaled tween was held, not dropped, so with the time scale back at 1 it needs its full
    // 0.5 s.
    Seconds(0.5);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenTest, TimeScaleSpeedsScaledTweens) {
    FloatTo(1.0f, 1.0f);
    Time::SetTimeScale(2.0f);
    Seconds(0.5);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsTimeAndCanBeCancelled) {
    int calls = 0;
    int cancelled = 0;
    Tween::DelayedCall(0.5f, [&] { ++calls; });
    Tween cancel = Tween::DelayedCall(0.5f, [&] { ++cancelled; });
    Seconds(0.5 - kFrame);
    EXPECT_EQ(calls, 0);
    // The call is cancelled one frame before it is due, so the next frame must run only the other
    // one.
    cancel.Kill();
    Frames(1);
    EXPECT_EQ(calls, 1);
    Seconds(2.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 2.0f;
    FloatTo(3.0f, 0.5f).SetRelative();
    Seconds(0.5);
    // The end is taken as an offset from the start read in the first frame: 2 + 3 = 5.
    EXPECT_EQ(value, 5.0f);
}

TEST_F(TweenTest, NumberCountsLargeAmountsToTheExactEnd) {
    std::vector<double> seen;
    // The amounts have to stay double all the way. Near 3e12 neighbouring float values are 262144
    // apart, so the 7 would be lost.
    Tween::Number(1e12, 3e12 + 7.0, 1.0f, [&](double v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_DOUBLE_EQ(seen.back(), 2e12 + 3.5);
    Seconds(0.5);
    EXPECT_EQ(seen.back(), 3e12 + 7.0);
}

TEST_F(TweenTest, ValueTypesInterpolatePerChannel) {
    Vector2 v2;
    Vector3 v3;
    Color colour = Color::Black();
    Color faded = Color::White();
    Tween::To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2{2.0f, -4.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{1.0f, 2.0f, 3.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::To([&] { return colour; }, [&](Color c) { colour = c; }, Color{1.0f, 0.5f, 0.0f, 0.0f}, 1.0f)
        .SetEase(Ease::Linear);
    Tween::ToAlpha([&] { return faded; }, [&](Color c) { faded = c; }, 0.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_EQ(v2, (Vector2{1.0f, -2.0f}));
    EXPECT_EQ(v3, (Vector3{0.5f, 1.0f, 1.5f}));
    // Black starts with alpha 1, so halfway to alpha 0 gives 0.5.
    EXPECT_EQ(colour, (Color{0.5f, 0.25f, 0.0f, 0.5f}));
    EXPECT_EQ(faded, (Color{1.0f, 1.0f, 1.0f, 0.5f}));
    faded.r = 0.0f;  // another writer changes the colour: the alpha tween leaves it
    Seconds(0.5);
    EXPECT_EQ(colour, (Color{1.0f, 0.5f, 0.0f, 0.0f}));
    // ToAlpha reads the current colour in each step and replaces only its alpha, so the red of 0
    // written from outside is kept.
    EXPECT_EQ(faded, (Color{0.0f, 1.0f, 1.0f, 0.0f}));
}

TEST_F(TweenTest, CallbacksMayStartAndKillTweensDuringTheFrame) {
    float started = 0.0f;
    Tween victim = FloatTo(1.0f, 1.0f);
    // The handle is declared first because the callback captures it by reference. It is assigned
    // before any frame runs, so the callback finds a valid handle.
    Tween self;
    int selfUpdates = 0;
    self = Tween::DelayedCall(10.0f, [] {}).OnUpdate([&] {
        ++selfUpdates;
        victim.Kill();
        // The callback goes on after killing its own tween and still reads its captures, so the
        // closure has to stay alive until it returns.
        self.Kill();
        Tween::To([&] { return started; }, [&](float v) { started = v; }, 1.0f, 0.25f).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(selfUpdates, 1);
    EXPECT_FALSE(victim.IsActive());
    EXPECT_FALSE(self.IsActive());
    EXPECT_EQ(started, 0.0f);  // started during the pass: first moves next frame
    Frames(1);
    EXPECT_EQ(started, 0.25f);
    // Only the tween started from the callback is left. It has run one frame of its 0.25 s, a
    // quarter of the way.
    EXPECT_EQ(Tween::ActiveCount(), 1);
}

TEST_F(TweenTest, OnCompleteMayChainTheNextTween) {
    std::vector<float> ends;
    FloatTo(1.0f, 0.25f).OnComplete([&] {
        ends.push_back(value);
        // The chained tween is created while the first one is ending. It reads its start later, so
        // it goes from 1 to 2.
        FloatTo(2.0f, 0.25f).OnComplete([&] { ends.push_back(value); });
    });
    Seconds(1.0);
    EXPECT_EQ(ends, (std::vector<float>{1.0f, 2.0f}));
}

TEST_F(TweenTest, AnExceptionInACallbackIsLoggedAndKillsOnlyThatTween) {
    // The exception stops at the tween that threw it. It must not leave the frame loop or keep
    // other tweens from running in the same frame.
    const Tween failing = FloatTo(1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("broken label"); });
    float other = 0.0f;
    const Tween fine = Tween::To([&] { return other; }, [&](float v) { other = v; }, 1.0f, 1.0f);
    Frames(1);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_TRUE(fine.IsActive());
    EXPECT_EQ(Logged().Count(LogLevel::Exception, "broken label"), 1);
}

TEST_F(TweenTest, CallbacksMayOwnMoveOnlyState) {
    int seen = 0;
    // A unique_ptr capture makes the lambda impossible to copy, so callbacks have to be moved into
    // the tween; std::function would refuse them.
    FloatTo(1.0f, 0.25f).OnComplete([owned = std::make_unique<int>(3), &seen] { seen = *owned; });
    // This tween is killed before it completes, so its callback is dropped along with the memory
    // it owns. The result stays 3 and not 7.
    FloatTo(1.0f, 0.25f).OnComplete([owned = std::make_unique<int>(4), &seen] { seen += *owned; }).Kill();
    Seconds(0.25);
    EXPECT_EQ(seen, 3);
}

TEST_F(TweenTest, LargeCapturesStillWork) {
    std::array<double, 16> weights{};
    weights[15] = 2.0;
    Tween::To([this] { return value; },
              [this, weights](float v) { value = v * static_cast<float>(weights[15]); }, 1.0f, 0.25f);
    Seconds(0.25);
    EXPECT_EQ(value, 2.0f);
}

TEST_F(TweenTest, ShutdownDropsEveryTweenAndTheNextOneRunsAgain) {
    FloatTo(1.0f, 1.0f);
    // Shutdown removes the tweens without completing them, so value stays at 0. The next tween has
    // to set the system up again by itself.
    FrameLoop::Shutdown();
    EXPECT_EQ(Tween::ActiveCount(), 0);
    Seconds(1.0);
    EXPECT_EQ(value, 0.0f);
    FloatTo(1.0f, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(value, 1.0f);
}

class Waiter : public Component {
public:
    // The handle is copied into the routine, but the journal is only referred to, so it must live
    // until the routine has ended.
    Routine WaitFor(Tween tween, std::vector<std::string>& journal) {
        journal.push_back("waiting");
        co_await tween;
        journal.push_back("resumed at frame " + std::to_string(Time::FrameCount()));
    }
};

TEST_F(TweenTest, RoutinesAwaitCompletionOrKill) {
    auto* waiter = SpawnWith<Waiter>("Waiter");
    std::vector<std::string> completedJournal;
    std::vector<std::string> killedJournal;
    std::vector<std::string> finishedJournal;
    const Tween completing = FloatTo(1.0f, 0.25f);
    Tween killed = FloatTo(1.0f, 5.0f);
    waiter->StartRoutine(waiter->WaitFor(completing, completedJournal));
    waiter->StartRoutine(waiter->WaitFor(killed, killedJournal));
    Frames(4);  // completes in frame 4's tween phase, after the routines ran
    EXPECT_EQ(completedJournal, (std::vector<std::string>{"waiting"}));
    Frames(1);
    EXPECT_EQ(completedJournal, (std::vector<std::string>{"waiting", "resumed at frame 5"}));
    killed.Kill();
    // The kill happens between frames 5 and 6, so the routine wakes in frame 6. Waiting ends on a
    // kill just as on a completion.
    Frames(1);
    EXPECT_EQ(killedJournal, (std::vector<std::string>{"waiting", "resumed at frame 6"}));
    waiter->StartRoutine(waiter->WaitFor(completing, finishedJournal));
    // Awaiting a tween that has already ended does not suspend, so both entries are there as soon
    // as StartRoutine returns, still in frame 6.
    EXPECT_EQ(finishedJournal, (std::vector<std::string>{"waiting", "resumed at frame 6"}));
}

}  // namespace
}  // namespace engine
