/*
 * Runs coroutine routines on a Host component one frame at a time and checks when they step, wait,
 * end and release their frames. Each test starts a routine with StartRoutine, advances the loop
 * with RunFrames or RunSeconds, and compares what the routine wrote into vectors or flags that the
 * test owns. Ticker supplies an endless routine, and the Sentinel in it turns the destruction of
 * its frame into a visible flag. Several tests finish by asking the scheduler for a running count
 * of zero, which shows that no routine was left behind.
 */
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/internal/RoutineScheduler.h"
#include "engine/runtime/testing/AssertCapture.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "tests/engine/runtime/Recorder.h"

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

namespace engine {
namespace {

using ::testing::ElementsAre;

// Sets a flag when destroyed: shows that a routine's frame (and its locals) went away.
struct Sentinel {
    explicit Sentinel(bool& gone_) : gone(gone_) {}
    ~Sentinel() { gone = true; }
    // The destructor writes through this reference, so the flag must outlive the routine whose
    // frame holds the sentinel.
    bool& gone;
};

class Host : public Component {
public:
    // Counts frames until stopped, noting the frame count of each step.
    Routine Ticker(std::vector<int64_t>& steps, bool& gone) {
        // A local of the body, so it comes into being only when the routine first runs. From then
        // on it is destroyed together with the frame.
        Sentinel sentinel(gone);
        // The loop has no exit of its own, so a ticker ends only when something outside ends it.
        for (;;) {
            // Noted before the wait, so the first entry is written inside StartRoutine: started in
            // frame 0 and run for three frames, the ticker yields 0, 1, 2, 3.
            steps.push_back(Time::FrameCount());
            co_await NextFrame{};
        }
    }
};

class RoutineTest : public test::EngineFixture {
protected:
    Host* host = nullptr;
    std::vector<int64_t> steps;
    bool gone = false;

    void SetUp() override {
        // The base set-up goes first because SpawnWith belongs to the fixture and relies on it.
        EngineFixture::SetUp();
        host = SpawnWith<Host>("Host");
    }
};

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    RoutineHandle handle = host->StartRoutine(host->Ticker(steps, gone));
    EXPECT_THAT(steps, ElementsAre(0));
    EXPECT_TRUE(handle);
    RunFrames(3);
    EXPECT_THAT(steps, ElementsAre(0, 1, 2, 3));
    // Stopping takes effect inside the call: without another frame the sentinel is gone and the
    // caller's handle tests false.
    host->StopRoutine(handle);
    EXPECT_TRUE(gone);
    EXPECT_FALSE(handle);
    EXPECT_EQ(internal::RoutineScheduler::Instance().RunningCount(), 0u);
}

// Every way a routine's owner goes away ends the routine and destroys its frame at once (or, for a
// deferred destroy, at the end of the frame).
TEST_F(RoutineTest, StopsWhenItsOwnerGoesAway) {
    struct Case {
        const char* name;
        std::function<void(Host*, RoutineHandle&)> end;
        // With 0 the end must show as soon as the call returns. With 1, a frame has to finish
        // first, because Object::Destroy is deferred.
        int framesToTakeEffect;
    };
    const Case cases[] = {
        {"deactivate object", [](Host* h, RoutineHandle&) { h->GetGameObject()->SetActive(false); }, 0},
        {"deactivate parent",
         [](Host* h, RoutineHandle&) { h->GetTransform()->Parent()->GetGameObject()->SetActive(false); }, 0},
        {"stop handle", [](Host* h, RoutineHandle& r) { h->StopRoutine(r); }, 0},
        {"stop all", [](Host* h, RoutineHandle&) { h->StopAllRoutines(); }, 0},
        {"destroy immediate", [](Host* h, RoutineHandle&) { Object::DestroyImmediate(h->GetGameObject()); }, 0},
        {"destroy object", [](Host* h, RoutineHandle&) { Object::Destroy(h->GetGameObject()); }, 1},
        {"destroy component", [](Host* h, RoutineHandle&) { Object::Destroy(h); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own pair of objects, since the case before may have deactivated or
        // destroyed its own. The parent exists so that one case can switch the owner off from
        // above.
        GameObject* parent = Spawn("Parent");
        auto* owner = Spawn("Owner", parent->GetTransform())->AddComponent<Host>();
        bool ended = false;
        std::vector<int64_t> ticks;
        RoutineHandle handle = owner->StartRoutine(owner->Ticker(ticks, ended));
        RunFrames(1);
        // The owner may be destroyed by this call or by the frame after it, so nothing below uses
        // that pointer again.
        c.end(owner, handle);
        RunFrames(c.framesToTakeEffect);
        EXPECT_TRUE(ended);
        EXPECT_FALSE(handle.IsRunning());
        // Counted after the end has taken effect, because in the deferred cases the ticker may
        // still step in its last frame. The two further frames must then add nothing.
        size_t count = ticks.size();
        RunFrames(2);
        EXPECT_EQ(ticks.size(), count);
        Object::DestroyImmediate(parent);
    }
    EXPECT_EQ(internal::RoutineScheduler::Instance().RunningCount(), 0u);
}

// A routine that takes its own object away runs no code after its next wait.
TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnerEndsAtItsNextWait) {
    std::vector<std::string> seen;
    // The captures live in the lambda object and not in the coroutine frame, so the lambda has to
    // stay in scope while its routine can still run. The same holds for the capturing lambdas in
    // the tests below.
    auto suicidal = [&]() -> Routine {
        Sentinel sentinel(gone);
        seen.push_back("before");
        // The routine is in the middle of a step here, so the step carries on to the next co_await
        // and the routine ends there.
        host->GetGameObject()->SetActive(false);
        seen.push_back("same step");
        co_await NextFrame{};
        seen.push_back("never");
    };
    RoutineHandle handle = host->StartRoutine(suicidal());
    EXPECT_FALSE(handle);
    EXPECT_TRUE(gone);
    // Switching the object on again must not revive the routine, hence the extra frames before the
    // list is checked.
    host->GetGameObject()->SetActive(true);
    RunFrames(2);
    EXPECT_THAT(seen, ElementsAre("before", "same step"));
    EXPECT_EQ(internal::RoutineScheduler::Instance().RunningCount(), 0u);
}

// Disabling the component is not the same as deactivating its object: the routine keeps stepping.
// It has three entries, one from the start and one from each of the two frames.
TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
    host->StartRoutine(host->Ticker(steps, gone));
    host->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(steps.size(), 3u);
    EXPECT_FALSE(gone);
}

TEST_F(RoutineTest, InactiveObjectRefusesToStartRoutines) {
    host->GetGameObject()->SetActive(false);
    // Ticker only creates the routine, and running it is up to StartRoutine. As the start is
    // refused, the body never begins and no step is noted.
    RoutineHandle handle = host->StartRoutine(host->Ticker(steps, gone));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(Logged().Count(LogLevel::Error, "cannot start"), 1);
}

// Calling Ticker builds a suspended frame without running any of its body. The move hands the
// frame over and leaves the source empty, and the end of the inner block destroys the frame
// through the new owner.
TEST_F(RoutineTest, UnstartedRoutineDestroysItsFrameUnrun) {
    {
        Routine routine = host->Ticker(steps, gone);
        EXPECT_TRUE(routine);
        Routine moved = std::move(routine);
        EXPECT_FALSE(routine);  // NOLINT(bugprone-use-after-move): moved-from state is defined
    }
    EXPECT_TRUE(steps.empty());
    // Never constructed, so never destroyed.
    EXPECT_FALSE(gone);
}

TEST_F(RoutineTest, StopRoutineOnEmptyOrFinishedHandlesDoesNothing) {
    auto once = []() -> Routine { co_return; };
    // The routine finishes inside StartRoutine, so the handle is already false when it is
    // returned.
    RoutineHandle finished = host->StartRoutine(once());
    EXPECT_FALSE(finished);
    RoutineHandle empty;
    host->StopRoutine(finished);
    host->StopRoutine(empty);
    RoutineHandle running = host->StartRoutine(host->Ticker(steps, gone));
    // A handle to a finished routine must not stop one that was started later on the same host.
    host->StopRoutine(finished);
    EXPECT_TRUE(running);
}

TEST_F(RoutineTest, StartingAnEmptyRoutineIsAContractFailure) {
    // Collects the failed contracts, so the test can count them.
    const test::AssertCapture contracts;
    Routine routine = host->Ticker(steps, gone);
    Routine moved = std::move(routine);
    EXPECT_FALSE(host->StartRoutine(std::move(routine)));  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(host->StartRoutine(Routine()));
    // One failure for the moved-from routine and one for the default-constructed one. The valid
    // start below must leave the count at two.
    EXPECT_EQ(contracts.Failed().size(), 2u);
    EXPECT_TRUE(host->StartRoutine(std::move(moved)));
    EXPECT_EQ(contracts.Failed().size(), 2u);
}

// Owners and awaited routines keep their routines in linked lists: taking one out of the middle must
// leave the others linked.
TEST_F(RoutineTest, StoppingOneOfSeveralLeavesTheOthersLinked) {
    std::vector<std::string> seen;
    auto worker = [&]() -> Routine { co_await WaitForSeconds(0.1f); };
    // The name is taken by value so that the coroutine frame keeps its own copy. A reference would
    // dangle, since the temporary string is gone before the watcher resumes.
    auto watcher = [&](RoutineHandle target, std::string name) -> Routine {
        co_await target;
        seen.push_back(name);
    };
    RoutineHandle work = host->StartRoutine(worker());
    auto* other = SpawnWith<Host>("Other");
    RoutineHandle first = other->StartRoutine(watcher(work, "first"));
    RoutineHandle middle = other->StartRoutine(watcher(work, "middle"));
    RoutineHandle last = other->StartRoutine(watcher(work, "last"));
    // The middle watcher is linked twice, among the routines of its owner and among those waiting
    // for the worker. Both neighbours must still be resumed when the worker ends.
    other->StopRoutine(middle);
    // The worker's 0.1 s takes 6 frames of 1/60 s, so 8 leave some slack.
    RunFrames(8);
    EXPECT_THAT(seen, ::testing::UnorderedElementsAre("first", "last"));
    EXPECT_FALSE(first);
    EXPECT_FALSE(last);

    std::vector<int64_t> moreSteps;
    bool moreGone = false;
    RoutineHandle a = other->StartRoutine(other->Ticker(steps, gone));
    RoutineHandle b = other->StartRoutine(other->Ticker(moreSteps, moreGone));
    RoutineHandle c = other->StartRoutine(other->Ticker(moreSteps, moreGone));
    other->StopRoutine(b);
    // With the middle one already taken out, this has to reach the routines on both sides of the
    // gap.
    other->StopAllRoutines();
    EXPECT_FALSE(a);
    EXPECT_FALSE(c);
    EXPECT_TRUE(gone);
    EXPECT_EQ(internal::RoutineScheduler::Instance().RunningCount(), 0u);
}

// Notes the frame in which the wait ended, once, so an empty vector means that the routine is
// still waiting.
Routine WaitSeconds(std::vector<int64_t>& resumed, float seconds, bool realtime) {
    if (realtime) {
        co_await WaitForSecondsRealtime(seconds);
    } else {
        co_await WaitForSeconds(seconds);
    }
    resumed.push_back(Time::FrameCount());
}

TEST_F(RoutineTest, TimedWaitsResumeInTheFrameTheirTimeIsReached) {
    std::vector<int64_t> scaled;
    std::vector<int64_t> realtime;
    host->StartRoutine(WaitSeconds(scaled, 1.0f, false));
    host->StartRoutine(WaitSeconds(realtime, 0.5f, true));
    // At 1/60 s per frame, 0.5 s is 30 frames and 1 s is 60. Stopping one frame short each time
    // shows that neither wait ends early.
    RunFrames(29);
    EXPECT_TRUE(realtime.empty());
    RunFrames(1);
    EXPECT_THAT(realtime, ElementsAre(30));
    RunFrames(29);
    EXPECT_TRUE(scaled.empty());
    RunFrames(1);
    EXPECT_THAT(scaled, ElementsAre(60));
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsForTheNextFrame) {
    std::vector<int64_t> resumed;
    // A wait of zero seconds still suspends: nothing is noted inside StartRoutine, and the routine
    // resumes in frame 1.
    host->StartRoutine(WaitSeconds(resumed, 0.0f, false));
    EXPECT_TRUE(resumed.empty());
    RunFrames(1);
    EXPECT_THAT(resumed, ElementsAre(1));
}

TEST_F(RoutineTest, TimeScaleZeroStopsScaledWaitsOnly) {
    std::vector<int64_t> scaled;
    std::vector<int64_t> realtime;
    Time::SetTimeScale(0.0f);
    host->StartRoutine(WaitSeconds(scaled, 0.5f, false));
    host->StartRoutine(WaitSeconds(realtime, 0.5f, true));
    RunSeconds(2.0);
    EXPECT_TRUE(scaled.empty());
    EXPECT_EQ(realtime.size(), 1u);
    Time::SetTimeScale(1.0f);
    // No scaled time passed during the two seconds above, so the scaled wait still needs its full
    // 0.5 s here.
    RunSeconds(0.5);
    EXPECT_EQ(scaled.size(), 1u);
}

TEST_F(RoutineTest, ConditionsAreCheckedOncePerFrame) {
    int checks = 0;
    bool open = false;
    std::vector<std::string> seen;
    auto waiter = [&]() -> Routine {
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        seen.push_back("open");
        co_await WaitWhile([&] { return open; });
        seen.push_back("closed");
        co_await WaitUntil([] { return true; });
        seen.push_back("at once");
    };
    host->StartRoutine(waiter());
    // The first check is made inside StartRoutine. Three frames with one check each then bring the
    // count to 4.
    EXPECT_EQ(checks, 1);
    RunFrames(3);
    EXPECT_EQ(checks, 4);
    open = true;
    // The first wait ends and the next one begins in the same frame. WaitWhile finds the flag
    // still true and holds the routine.
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("open"));
    open = false;
    // One frame is enough for both entries: WaitWhile ends, and the last condition is true at its
    // first check, so that wait costs no frame.
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("open", "closed", "at once"));
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    std::vector<std::string> seen;
    auto child = [&](int id) -> Routine {
        seen.push_back("child " + std::to_string(id));
        co_await NextFrame{};
        seen.push_back("child done " + std::to_string(id));
    };
    auto parent = [&]() -> Routine {
        seen.push_back("parent");
        co_await child(1);
        seen.push_back("parent after 1");
        co_await child(2);
        seen.push_back("parent done");
    };
    RoutineHandle handle = host->StartRoutine(parent());
    EXPECT_THAT(seen, ElementsAre("parent", "child 1"));
    // The end of a child resumes its parent in the same frame, and the parent runs on into the
    // second child up to that one's first wait. One frame therefore adds three entries.
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("parent", "child 1", "child done 1", "parent after 1", "child 2"));
    EXPECT_TRUE(handle);
    RunFrames(1);
    EXPECT_EQ(seen.back(), "parent done");
    EXPECT_FALSE(handle);
}

TEST_F(RoutineTest, StoppingAParentDestroysItsChild) {
    bool childGone = false;
    auto child = [&]() -> Routine {
        Sentinel sentinel(childGone);
        for (;;) co_await NextFrame{};
    };
    auto parent = [&]() -> Routine { co_await child(); };
    RoutineHandle handle = host->StartRoutine(parent());
    RunFrames(1);
    // The child was awaited directly and has no handle of its own, so stopping the parent has to
    // destroy its frame too.
    host->StopRoutine(handle);
    EXPECT_TRUE(childGone);
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForThatRoutineToEnd) {
    std::vector<std::string> seen;
    auto worker = [&]() -> Routine {
        co_await WaitForSeconds(0.1f);
        seen.push_back("worker done");
    };
    auto watcher = [&](RoutineHandle target) -> Routine {
        co_await target;
        seen.push_back("watcher resumed " + std::to_string(Time::FrameCount()));
    };
    RoutineHandle work = host->StartRoutine(worker());
    host->StartRoutine(watcher(work));
    auto* other = SpawnWith<Host>("Other");
    RoutineHandle endless = other->StartRoutine(other->Ticker(steps, gone));
    host->StartRoutine(watcher(endless));
    // The worker's 0.1 s is over in frame 6, and its watcher resumes in that same frame. The
    // watcher of the endless routine stays suspended.
    RunFrames(6);
    EXPECT_THAT(seen, ElementsAre("worker done", "watcher resumed 6"));
    // The target ends between two frames here, so its watcher goes on in the next one, frame 7.
    // Being stopped counts as an end just as finishing does.
    other->StopRoutine(endless);
    RunFrames(1);
    EXPECT_THAT(seen, ElementsAre("worker done", "watcher resumed 6", "watcher resumed 7"));
    // Not running: goes on at once.
    host->StartRoutine(watcher(work));
    // No frame has run since the watcher was started, so it notes 7 again as the fourth entry.
    EXPECT_EQ(seen.back(), "watcher resumed 7");
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineAndIsLogged) {
    bool localGone = false;
    auto faulty = [&]() -> Routine {
        Sentinel sentinel(localGone);
        // Puts the throw into a later frame, so it leaves a step run by the frame loop and not the
        // StartRoutine call.
        co_await NextFrame{};
        throw std::out_of_range("no toy in slot 7");
    };
    auto parent = [&]() -> Routine {
        co_await faulty();
        ADD_FAILURE() << "the parent must end with its child";
    };
    RoutineHandle handle = host->StartRoutine(parent());
    RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(localGone);
    // Exactly one entry: the parent ends along with its child but does not log the exception a
    // second time.
    EXPECT_EQ(Logged().Count(LogLevel::Exception, "std::out_of_range: no toy in slot 7"), 1);
    // Gives the parent a chance to resume by mistake, which would reach its ADD_FAILURE.
    RunFrames(1);
}

TEST_F(RoutineTest, EndOfFrameAndFixedUpdateWaits) {
    std::vector<std::string> seen;
    auto routine = [&]() -> Routine {
        co_await WaitForEndOfFrame{};
        seen.push_back("end " + std::to_string(Time::FrameCount()));
        co_await WaitForFixedUpdate{};
        seen.push_back("fixed " + std::to_string(Time::FrameCount()));
    };
    host->StartRoutine(routine());
    // 1/60 s frames: the first fixed step falls in frame 2.
    RunFrames(2);
    // One frame adds about 0.017 s, less than the 0.02 s fixed step. Two frames add about 0.033 s,
    // so the step is due in frame 2.
    EXPECT_THAT(seen, ElementsAre("end 1", "fixed 2"));
}

}  // namespace
}  // namespace engine
