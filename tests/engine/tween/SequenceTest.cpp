/*
 * Runs sequences frame by frame and checks where nested tweens, gaps and callbacks fall on the
 * shared timeline. Tweens made by the fixture write x or y and note their name in the journal when
 * they complete, so the numbers show the position in time and the journal shows the order. Frames
 * last 1/16 s and these tweens are linear, which lets most checks use exact equality. A sequence
 * has to be filled before its first frame; after that it takes no more tweens.
 */
#include "engine/tween/Sequence.h"
#include "tests/engine/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

class SequenceTest : public test::TweenFixture {
protected:
    // The name is captured as a bare pointer and copied into a string only on completion, so it
    // must outlive the tween. String literals do.
    Tween XTo(float end, float duration, const char* name) {
        return Tween::To([this] { return x; }, [this](float v) { x = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { journal.push_back(name); });
    }
    Tween YTo(float end, float duration, const char* name) {
        return Tween::To([this] { return y; }, [this](float v) { y = v; }, end, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { journal.push_back(name); });
    }
    TweenCallback Note(const char* name) {
        return [this, name] { journal.push_back(name); };
    }

    float x = 0.0f;
    float y = 0.0f;
    std::vector<std::string> journal;
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbackPlayInOrder) {
    // 0 ... 0.5: a (x to 1) with b (y to 1) joined; a gap to 0.75; a callback; 0.75 ... 1.25: c (x on
    // to 3, from where a left it).
    Sequence sequence = Sequence::Create();
    sequence.Append(XTo(1.0f, 0.5f, "a")).Join(YTo(1.0f, 0.5f, "b")).AppendInterval(0.25f);
    sequence.AppendCallback(Note("callback")).Append(XTo(3.0f, 0.5f, "c"));
    sequence.OnComplete(Note("sequence"));
    EXPECT_EQ(sequence.Duration(), 1.25f);
    Seconds(0.25);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.5f);
    Seconds(0.25);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    // Stopping one frame short of 0.75 s shows that the callback does not fire early. The next
    // frame lands exactly on its time.
    Seconds(0.25 - kFrame);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(journal.size(), 2u);
    Frames(1);
    EXPECT_EQ(journal.back(), "callback");
    Seconds(0.25);
    // At 1.0 s the tween c is half done. It starts from the 1 that a left behind, not from the 0
    // that x held when c was created, so it stands at 1 + (3 - 1) / 2 = 2.
    EXPECT_EQ(x, 2.0f);
    Seconds(0.25);
    EXPECT_EQ(x, 3.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "callback", "c", "sequence"}));
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, InsertAndPrependIntervalPlaceTweensInTime) {
    Sequence sequence = Sequence::Create();
    // The prepended gap shifts what was already placed: the callback from 0.25 to 0.5, and the
    // tween from 0.5 ... 0.75 to 0.75 ... 1.0. After 0.875 s the tween is therefore half done.
    sequence.Insert(0.5f, XTo(1.0f, 0.25f, "late"))
        .InsertCallback(0.25f, Note("early"))
        .PrependInterval(0.25f);
    EXPECT_EQ(sequence.Duration(), 1.0f);
    Seconds(0.5);
    EXPECT_EQ(journal, (std::vector<std::string>{"early"}));
    EXPECT_EQ(x, 0.0f);
    Seconds(0.375);
    EXPECT_EQ(x, 0.5f);
    Seconds(0.125);
    EXPECT_EQ(x, 1.0f);
}

TEST_F(SequenceTest, RestartLoopsRewindEveryNestedTween) {
    // Counts calls of the sequence's OnComplete, which comes once after the last loop and not
    // after each one.
    int loopsCompleted = 0;
    Sequence sequence = Sequence::Create();
    sequence.Append(XTo(1.0f, 0.25f, "a")).AppendCallback(Note("callback")).Append(YTo(2.0f, 0.25f, "b"));
    sequence.SetLoops(2).OnComplete([&] { ++loopsCompleted; });
    Seconds(0.5);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    Frames(1);  // the second loop starts from the start values
    // The rewind puts x back to its first start value of 0, and one frame is a quarter of 0.25 s.
    // Reading the start anew would leave x at 1. The value of y is back at 0 although its tween
    // has not begun again.
    EXPECT_EQ(x, 0.25f);
    EXPECT_EQ(y, 0.0f);
    Seconds(0.5);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "callback", "b", "a", "callback", "b"}));
    EXPECT_EQ(loopsCompleted, 1);
}

TEST_F(SequenceTest, YoyoPlaysTheTimelineBackToTheStart) {
    Sequence sequence = Sequence::Create();
    sequence.Append(XTo(1.0f, 0.5f, "a")).Append(YTo(1.0f, 0.5f, "b"));
    sequence.SetLoops(2, LoopType::Yoyo);
    // The second loop runs from 1 s down to 0, so 1.25 s played is 0.75 on the timeline and 1.75 s
    // is 0.25.
    Seconds(1.25);  // a quarter of the way back: b half undone, a untouched
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(x, 0.5f);
    EXPECT_EQ(y, 0.0f);
    Seconds(0.25);
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, EndlessSequenceLoopsUntilKilled) {
    Sequence sequence = Sequence::Create();
    sequence.Append(XTo(1.0f, 0.25f, "a")).SetLoops(-1);
    Seconds(10.0);
    EXPECT_TRUE(sequence.IsActive());
    // 10 s / 0.25 s = 40. A loop counts as completed in the very frame that reaches its end, and
    // the nested tween's own OnComplete fires again in each loop.
    EXPECT_EQ(sequence.CompletedLoops(), 40);
    EXPECT_EQ(journal.size(), 40u);
}

TEST_F(SequenceTest, SequencesNest) {
    Sequence inner = Sequence::Create();
    inner.Append(YTo(1.0f, 0.25f, "inner a")).Append(YTo(2.0f, 0.25f, "inner b"));
    Sequence outer = Sequence::Create();
    outer.Append(XTo(1.0f, 0.25f, "outer a")).Append(inner).AppendCallback(Note("done"));
    EXPECT_EQ(outer.Duration(), 0.75f);
    // The inner sequence starts at 0.25, so it is 0.375 s in: halfway through its second tween,
    // which goes from 1 to 2.
    Seconds(0.625);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.5f);
    Seconds(0.125);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer a", "inner a", "inner b", "done"}));
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    int childKills = 0;
    Tween child = XTo(1.0f, 1.0f, "child").OnKill([&] { ++childKills; });
    Sequence sequence = Sequence::Create();
    sequence.Append(child);
    // Once nested, a tween ignores direct control, since stopping it alone would tear a hole in
    // the timeline. IsPlaying then reports the state of the sequence, and killing the sequence
    // kills the child and runs its OnKill once.
    child.Kill();
    child.Pause();
    child.Complete();
    EXPECT_TRUE(child.IsActive());
    Seconds(0.5);
    EXPECT_EQ(x, 0.5f);
    EXPECT_TRUE(child.IsPlaying());
    sequence.Pause();
    EXPECT_FALSE(child.IsPlaying());
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
    EXPECT_EQ(childKills, 1);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(SequenceTest, CompletingASequenceSetsEveryEndValue) {
    Sequence sequence = Sequence::Create();
    sequence.Append(XTo(1.0f, 1.0f, "a")).Append(YTo(1.0f, 1.0f, "b")).AppendCallback(Note("callback"));
    // After one frame b has not begun, so Complete must carry tweens that never started to their
    // ends and still fire the callback, in timeline order.
    Frames(1);
    sequence.Complete();
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "callback"}));
}

TEST_F(SequenceTest, ACallbackMayKillItsOwnSequence) {
    Sequence sequence = Sequence::Create();
    // The callback sits at time 0 and kills the sequence while it is being stepped. The rest of
    // that step has to stop there, or a would move x. The handle is captured by reference and must
    // outlive the sequence.
    sequence.AppendCallback([&] { sequence.Kill(); }).Append(XTo(1.0f, 0.5f, "a"));
    Seconds(1.0);
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(x, 0.0f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SequenceTest, RefusesWhatCannotBeNested) {
    Tween running = XTo(1.0f, 1.0f, "running");
    Sequence started = Sequence::Create();
    started.Append(XTo(1.0f, 1.0f, "a"));
    // This frame is what makes both running and started count as started. A refused call logs one
    // error and changes nothing: the durations stay as they were, and running goes on by itself.
    Frames(1);
    Sequence sequence = Sequence::Create();
    sequence.Append(running);
    sequence.Append(sequence);
    started.Append(YTo(1.0f, 1.0f, "late"));
    EXPECT_EQ(sequence.Duration(), 0.0f);
    EXPECT_EQ(started.Duration(), 1.0f);
    EXPECT_EQ(Logged().Count(LogLevel::Error, "has not started"), 1);
    EXPECT_EQ(Logged().Count(LogLevel::Error, "cannot contain itself"), 1);
    EXPECT_EQ(Logged().Count(LogLevel::Error, "already started"), 1);
    EXPECT_TRUE(running.IsPlaying());
}

}  // namespace
}  // namespace engine
