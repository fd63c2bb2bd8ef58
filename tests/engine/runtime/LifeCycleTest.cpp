/*
 * Runs whole frames over spawned objects and pins when component hooks run, in which order, and
 * what becomes of handles once an object is gone. Recorder components note their hooks in a
 * journal, which tests clear once the setup has left its own Awake and OnEnable there. Questions
 * about who is listed for a hook go to internal::World, and those about errors to the captured
 * log. Start and a plain Destroy take effect only as frames run, so RunFrames has to come before
 * the check, while DestroyImmediate acts within the call.
 */
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/internal/World.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "tests/engine/runtime/Recorder.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class LifeCycleTest : public test::EngineFixture {
protected:
    // GoogleTest builds a new fixture for each test, so no notes carry over from one test to the
    // next.
    Journal journal;
};

// One frame of exactly one fixed step, with a system in every phase and a routine that walks
// through the waits, pins the whole frame order.
class FrameOrderProbe : public Recorder {
public:
    using Recorder::Recorder;
    // The base call comes first so that "Start" is noted ahead of "routine begins". The routine's
    // first stretch then runs before the frame's fixed step.
    void Start() override {
        Recorder::Start();
        StartRoutine(Walk());
    }
    Routine Walk() {
        Note("routine begins");
        // Resumes within the first frame, after the PhysicsStep systems and before Update.
        co_await WaitForFixedUpdate{};
        Note("after fixed step");
        // The first frame's Update is still to come at this point, yet it does not wake the
        // routine. It resumes in the second frame, between the Update hooks and the Tweens
        // systems.
        co_await NextFrame{};
        Note("next frame");
        // Resumes in the same frame, after Draw and ahead of the EndOfFrame systems.
        co_await WaitForEndOfFrame{};
        Note("end of frame");
    }
};

TEST_F(LifeCycleTest, FrameRunsHooksSystemsAndRoutinesInOrder) {
    // Makes a system that notes the given text. Only the pointer is captured, so the text must
    // outlive the frame loop's use of it, as string literals do.
    auto note = [this](const char* what) { return [this, what] { journal.push_back(what); }; };
    FrameLoop::AddSystem(FramePhase::Input, note("Input"));
    FrameLoop::AddSystem(FramePhase::PhysicsStep, note("PhysicsStep"));
    FrameLoop::AddSystem(FramePhase::Tweens, note("Tweens"));
    FrameLoop::AddSystem(FramePhase::Draw, note("Draw"));
    FrameLoop::AddSystem(FramePhase::EndOfFrame, note("EndOfFrame"));
    SpawnWith<FrameOrderProbe>("Probe", journal)->recordFixedUpdate = true;
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
    journal.clear();

    FrameLoop::RunFrame(Time::FixedDeltaTime());
    EXPECT_THAT(journal, ElementsAre("Input", "Start", "routine begins", "FixedUpdate", "PhysicsStep",
                                     "after fixed step", "Update", "Tweens", "LateUpdate", "Draw", "EndOfFrame"));
    journal.clear();

    FrameLoop::RunFrame(Time::FixedDeltaTime());
    EXPECT_THAT(journal, ElementsAre("Input", "FixedUpdate", "PhysicsStep", "Update", "next frame", "Tweens",
                                     "LateUpdate", "Draw", "end of frame", "EndOfFrame"));
}

TEST_F(LifeCycleTest, StartRunsOnceBeforeTheFirstUpdate) {
    class Spawner : public Component {
    public:
        explicit Spawner(Journal& journal) : _journal(journal) {}
        void Update() override {
            // Without this guard every frame would add another Recorder and the journal would no
            // longer show a single life.
            if (_spawned) return;
            _spawned = true;
            GetGameObject()->AddComponent<Recorder>(_journal);
        }

    private:
        Journal& _journal;
        bool _spawned = false;
    };
    SpawnWith<Spawner>("Spawner", journal);
    RunFrames(1);
    // Added during Update: awake at once; Start, Update and LateUpdate wait for the next frame.
    EXPECT_THAT(journal, ElementsAre("Awake", "OnEnable"));
    journal.clear();
    RunFrames(2);
    EXPECT_THAT(journal, ElementsAre("Start", "Update", "LateUpdate", "Update", "LateUpdate"));
}

TEST_F(LifeCycleTest, DisabledComponentGetsNoHooksUntilEnabled) {
    GameObject* object = Spawn("Object");
    // Made inactive before the component is added, so that not even Awake may run yet.
    object->SetActive(false);
    auto* recorder = object->AddComponent<Recorder>(journal);
    recorder->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(journal, IsEmpty());

    // Activating the object wakes the component, but the component's own switch is still off, so
    // OnEnable and Start hold back.
    object->SetActive(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("Awake"));
    journal.clear();

    // With both switches on, OnEnable comes first and Start follows in the next frame. Awake is
    // not repeated.
    recorder->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("OnEnable", "Start", "Update", "LateUpdate"));
    journal.clear();

    recorder->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(journal, ElementsAre("OnDisable"));
}

TEST_F(LifeCycleTest, ActivationWalksTheHierarchyTopDown) {
    GameObject* root = Spawn("Root");
    GameObject* child = Spawn("Child", root->GetTransform());
    GameObject* grandchild = Spawn("Grandchild", child->GetTransform());
    GameObject* sleeper = Spawn("Sleeper", root->GetTransform());
    // Switched off by itself, so toggling the root changes nothing for it: it appears in neither
    // list below.
    sleeper->SetActive(false);
    for (GameObject* object : {root, child, grandchild, sleeper}) object->AddComponent<Recorder>(journal, true);
    journal.clear();

    root->SetActive(false);
    EXPECT_THAT(journal, ElementsAre("Root.OnDisable", "Child.OnDisable", "Grandchild.OnDisable"));
    // The two flags differ here: the grandchild's own switch is still on, but an inactive ancestor
    // makes it inactive in the hierarchy.
    EXPECT_FALSE(grandchild->ActiveInHierarchy());
    EXPECT_TRUE(grandchild->ActiveSelf());
    journal.clear();

    root->SetActive(true);
    EXPECT_THAT(journal, ElementsAre("Root.OnEnable", "Child.OnEnable", "Grandchild.OnEnable"));
}

TEST_F(LifeCycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject* root = Spawn("Root");
    GameObject* child = Spawn("Child", root->GetTransform());
    root->AddComponent<Recorder>(journal, true);
    auto* childRecorder = child->AddComponent<Recorder>(journal, true);
    Ref<GameObject> rootRef = root;
    Ref<Recorder> childRef = childRecorder;
    RunFrames(1);
    journal.clear();

    Object::Destroy(root);
    // The mark is set at once, while the object and its references stay usable until the frame
    // ends.
    EXPECT_TRUE(root->IsPendingDestroy());
    EXPECT_TRUE(rootRef);
    EXPECT_TRUE(childRef);
    RunFrames(1);
    // Still updated in the frame of the call; OnDisable top-down, then OnDestroy top-down.
    EXPECT_THAT(journal, ElementsAre("Root.Update", "Child.Update", "Root.LateUpdate", "Child.LateUpdate",
                                     "Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy"));
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(rootRef.Get(), nullptr);
    EXPECT_THAT(TestScene().RootObjects(), IsEmpty());
}

TEST_F(LifeCycleTest, StaleHandlesStayFalseWhenTheirSlotIsReused) {
    Ref<GameObject> first = Spawn("First");
    ObjectId firstId = first.Id();
    Object::DestroyImmediate(first.Get());
    GameObject* second = Spawn("Second");
    // The test means something only if the slot really is reused, so this comes first. With equal
    // indices, something else in the id has to tell the old object from the new one.
    EXPECT_EQ(second->Id().index, firstId.index);
    EXPECT_FALSE(first);
    EXPECT_EQ(ResolveObject(firstId), nullptr);
    EXPECT_EQ(ResolveObject(second->Id()), second);
    EXPECT_EQ(IdOf(nullptr), ObjectId{});
    EXPECT_FALSE(Ref<GameObject>());
}

// Enough objects to span several chunks of the object table, freed and made again in a mix, with
// hooked components leaving and re-entering the update list as they go.
TEST_F(LifeCycleTest, HandlesAndHooksStayExactAcrossManyObjects) {
    class Ticker : public Component {
    public:
        void Update() override { ++updates; }
        int updates = 0;
    };
    std::vector<Ref<Ticker>> tickers;
    for (int i = 0; i < 3000; ++i) tickers.emplace_back(SpawnWith<Ticker>("Ticker"));
    std::vector<ObjectId> freed;
    // Destroys the 1,500 even entries and remembers their ids, since the references can no longer
    // supply a live object afterwards.
    for (size_t i = 0; i < tickers.size(); i += 2) {
        freed.push_back(tickers[i]->GetGameObject()->Id());
        Object::DestroyImmediate(tickers[i]->GetGameObject());
    }
    // Takes 750 of the 1,500 survivors off the update list. They return only after 1,000 new
    // objects have joined, so the list is refilled out of its first order.
    for (size_t i = 1; i < tickers.size(); i += 4) tickers[i]->SetEnabled(false);
    for (int i = 0; i < 1000; ++i) SpawnWith<Ticker>("Late");
    for (size_t i = 1; i < tickers.size(); i += 4) tickers[i]->SetEnabled(true);
    RunFrames(1);

    for (ObjectId id : freed) ASSERT_EQ(ResolveObject(id), nullptr);
    for (size_t i = 0; i < tickers.size(); ++i) {
        if (i % 2 == 0) {
            ASSERT_FALSE(tickers[i]) << i;
        } else {
            ASSERT_TRUE(tickers[i]) << i;
            // Exactly one update after one frame: 0 would mean a ticker lost on re-entry, 2 one
            // that was listed twice.
            ASSERT_EQ(tickers[i]->updates, 1) << i;
            ASSERT_EQ(ResolveObject(tickers[i]->Id()), tickers[i].Get()) << i;
        }
    }
    // 1,500 survivors, all enabled again, plus the 1,000 late ones.
    EXPECT_EQ(internal::World::ListSize(Hook::Update), 2500u);
}

TEST_F(LifeCycleTest, DelayedDestroyWaitsForScaledTime) {
    Ref<GameObject> object = Spawn("Object");
    Object::Destroy(object.Get(), 0.5f);
    RunSeconds(0.45);
    EXPECT_TRUE(object);
    // Pending from the moment of the call, not just from the moment the delay runs out.
    EXPECT_TRUE(object->IsPendingDestroy());
    RunSeconds(0.05);
    EXPECT_FALSE(object);
}

TEST_F(LifeCycleTest, DestroyingAComponentLeavesTheObject) {
    GameObject* object = Spawn("Object");
    auto* recorder = object->AddComponent<Recorder>(journal);
    Ref<Recorder> ref = recorder;
    journal.clear();
    Object::Destroy(recorder);
    RunFrames(1);
    // The component still gets its Start and a full frame of updates before it goes, as
    // destruction waits for the frame's end.
    EXPECT_THAT(journal, ElementsAre("Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    // The one component left is the Transform.
    EXPECT_EQ(object->Components().size(), 1u);

    // Cleared so that the count below covers only the refused attempt on the Transform.
    Logged().Clear();
    Object::Destroy(object->GetTransform());
    EXPECT_EQ(Logged().Count(LogLevel::Error, "Transform cannot be destroyed"), 1);
}

TEST_F(LifeCycleTest, OnlyComponentsThatOverrideAHookAreListed) {
    for (int i = 0; i < 5; ++i) SpawnWith<Idle>("Idle");
    auto* recorder = SpawnWith<Recorder>("Recorder", journal);
    // The five Idle components are absent, so a hook's list costs nothing for components that do
    // not override it.
    EXPECT_EQ(internal::World::ListSize(Hook::Update), 1u);
    EXPECT_EQ(internal::World::ListSize(Hook::OnApplicationQuit), 1u);
    EXPECT_TRUE(recorder->Overrides(Hook::FixedUpdate));
    EXPECT_FALSE(recorder->Overrides(Hook::OnTriggerEnter2D));
    recorder->GetGameObject()->SetActive(false);
    // Being listed also depends on being active: deactivating the object takes its component off
    // the list at once.
    EXPECT_EQ(internal::World::ListSize(Hook::Update), 0u);
}

// Adding, disabling and destroying from inside Update neither skips nor repeats anyone.
TEST_F(LifeCycleTest, UpdateListSurvivesChangesDuringDispatch) {
    class Counter : public Component {
    public:
        void Update() override {
            ++updates;
            if (victim != nullptr) {
                victim->SetEnabled(false);
                Object::DestroyImmediate(victim->GetGameObject());
                // Makes the change a one-time event and drops a pointer that no longer leads to a
                // living component. The Counter added next has no victim of its own.
                victim = nullptr;
                GetGameObject()->AddComponent<Counter>();
            }
        }
        int updates = 0;
        Counter* victim = nullptr;
    };
    std::vector<Counter*> counters;
    for (int i = 0; i < 6; ++i) counters.push_back(SpawnWith<Counter>("Counter" + std::to_string(i)));
    // Counter 0 removes one that is still to be called in this dispatch, counter 2 one that has
    // already been called. These are the cases where a careless walk would call a dead entry or
    // skip a neighbour.
    counters[0]->victim = counters[5];
    counters[2]->victim = counters[1];
    RunFrames(1);
    // Counters 1 and 5 are left out because they are destroyed and their pointers must not be
    // read.
    for (int i : {0, 2, 3, 4}) EXPECT_EQ(counters[static_cast<size_t>(i)]->updates, 1) << i;
    EXPECT_EQ(internal::World::ListSize(Hook::Update), 6u);  // four left, two added
    RunFrames(1);
    EXPECT_EQ(counters[0]->updates, 2);
}

// Components added during a dispatch wait apart from the list being walked; one that leaves again
// before the dispatch ends must leave no trace there.
TEST_F(LifeCycleTest, AComponentAddedAndDestroyedWithinOneDispatchIsNeverCalled) {
    class Tally : public Component {
    public:
        void Update() override { ++updates; }
        int updates = 0;
    };
    class Host : public Component {
    public:
        void Update() override {
            // Only the first Update adds components; later frames leave the lists alone.
            if (kept != nullptr) return;
            Tally* gone = GetGameObject()->AddComponent<Tally>();
            kept = GetGameObject()->AddComponent<Tally>();
            // Destroyed while still waiting to join the list, with a second Tally waiting behind
            // it that must survive.
            Object::DestroyImmediate(gone);
        }
        Tally* kept = nullptr;
    };
    Host* host = SpawnWith<Host>("Host");
    RunFrames(1);
    // The host and the kept Tally.
    EXPECT_EQ(internal::World::ListSize(Hook::Update), 2u);
    RunFrames(2);
    // Three frames have run, but the Tally was added during the first and so missed it.
    EXPECT_EQ(host->kept->updates, 2);
}

TEST_F(LifeCycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    class Thrower : public Component {
    public:
        void Update() override { throw std::runtime_error("claw jammed"); }
    };
    SpawnWith<Thrower>("Thrower");
    auto* recorder = SpawnWith<Recorder>("Recorder", journal);
    (void)recorder;
    RunFrames(2);
    // Two entries for two frames: a component that throws is not switched off and is called again
    // in the next frame.
    EXPECT_EQ(Logged().Count(LogLevel::Exception, "std::runtime_error: claw jammed"), 2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "Update"), 2);
    auto entries = Logged().Entries();
    auto it = std::find_if(entries.begin(), entries.end(), [](const LogEntry& e) { return e.level == LogLevel::Exception; });
    ASSERT_NE(it, entries.end());
    // The log entry names its source. Object and component type are both called Thrower here.
    EXPECT_EQ(it->contextName, "Thrower (Thrower)");
}

TEST_F(LifeCycleTest, ApplicationEventsReachOverridingComponents) {
    int quitCallbacks = 0;
    SpawnWith<Recorder>("Recorder", journal);
    journal.clear();
    Application::OnQuit([&] {
        // Checked inside the callback to show that the components have had their quit hook before
        // the OnQuit callbacks run.
        EXPECT_THAT(journal, ElementsAre("Pause", "Resume", "Blur", "Quit"));
        ++quitCallbacks;
    });
    Application::SetPaused(true);
    // Repeats the current state, so no second "Pause" may appear.
    Application::SetPaused(true);
    Application::SetPaused(false);
    Application::SetFocused(false);
    Application::RunQuit();
    // A second call changes nothing: neither the components nor the callback hear of quitting
    // twice.
    Application::RunQuit();
    EXPECT_TRUE(Application::IsQuitting());
    EXPECT_EQ(quitCallbacks, 1);
    EXPECT_THAT(journal, ElementsAre("Pause", "Resume", "Blur", "Quit"));
}

}  // namespace
}  // namespace engine
