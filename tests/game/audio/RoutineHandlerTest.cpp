/*
 * Checks that routines started through RoutineHandler run on one agent on the service container,
 * and which of them outlive a scene load. Most tests start a routine or a timed wait, run a fixed
 * number of frames or seconds, and compare a counter. StartOnScene() ties a routine to the current
 * scene, while Start() keeps it going across loads. The last test checks the message that
 * CatchedException builds, which is also the form callback errors take in the log.
 */
#include "game/audio/RoutineHandler.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/audio/CatchedException.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace Quillmoss::Audio {
namespace {

class RoutineHandlerTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    }
    void LoadNext() {
        engine::SceneManager::LoadScene("Next");
        RunFrames(1);
    }
};

// Counts once as soon as it is started, before its first wait, and then once a frame, so n frames
// after the start give n + 1. It has no end of its own, so the int must outlive the routine.
engine::Routine CountFrames(int* frames) {
    while (true) {
        ++*frames;
        co_await engine::NextFrame{};
    }
}

TEST_F(RoutineHandlerTest, TwoStartsMakeOneAgentOnTheContainer) {
    int a = 0;
    int b = 0;
    RoutineHandler::Start(CountFrames(&a));
    RoutineHandler::Start(CountFrames(&b));
    EXPECT_EQ(ServiceContainer::ContainerObject()->GetComponents<RoutineHandler>().size(), 1u);
    EXPECT_EQ(ServiceContainer::ContainerObject()->Name(), "ServiceContainer");
}

TEST_F(RoutineHandlerTest, PersistentRoutinesSurviveALoadAndSceneBoundOnesStop) {
    int persistent = 0;
    int sceneBound = 0;
    RoutineHandler::Start(CountFrames(&persistent));
    engine::RoutineHandle bound = RoutineHandler::StartOnScene(CountFrames(&sceneBound));
    LoadNext();
    // Read after the load, so the frame run by LoadNext() does not blur the comparison over the
    // next three frames.
    int persistentAtLoad = persistent;
    int sceneBoundAtLoad = sceneBound;
    RunFrames(3);
    EXPECT_EQ(persistent, persistentAtLoad + 3);
    EXPECT_EQ(sceneBound, sceneBoundAtLoad);
    EXPECT_FALSE(bound);

    int again = 0;
    // Starting on the new scene must work even though the load ended the earlier scene-bound
    // routine.
    EXPECT_TRUE(RoutineHandler::StartOnScene(CountFrames(&again)));
    RunFrames(1);
    EXPECT_EQ(again, 2);
}

TEST_F(RoutineHandlerTest, StopIgnoresEmptyAndFinishedHandles) {
    int frames = 0;
    engine::RoutineHandle handle = RoutineHandler::Start(CountFrames(&frames));
    RoutineHandler::Stop({});
    RunFrames(1);
    EXPECT_EQ(frames, 2);
    RoutineHandler::Stop(handle);
    // The handle is already stopped here; a second stop must neither fail nor log an error.
    RoutineHandler::Stop(handle);
    RunFrames(1);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error), 0);
}

TEST_F(RoutineHandlerTest, WaitCallsBackAfterEachCompletedInstruction) {
    struct Case {
        bool repeating;
        int expectedCalls;
    };
    for (Case c : {Case{false, 1}, Case{true, 3}}) {
        int calls = 0;
        RoutineHandler::Start(Instructions::Seconds(1.0f), [&] { ++calls; }, false, c.repeating);
        RunSeconds(0.9);
        EXPECT_EQ(calls, 0);
        // Brings the total to 3.1 s, so the repeating wait has fired at 1, 2 and 3 s and the
        // single one just at 1 s.
        RunSeconds(2.2);
        EXPECT_EQ(calls, c.expectedCalls) << "repeating " << c.repeating;
        RoutineHandler::Stop({});
        // The repeating wait would go on into the next case, and its callback refers to this
        // pass's calls, so the loop is shut down and a new scene made first.
        engine::FrameLoop::Shutdown();
        engine::SceneManager::CreateScene("Test");
    }
}

TEST_F(RoutineHandlerTest, ACallbackExceptionIsLoggedAndTheWaitGoesOn) {
    int calls = 0;
    RoutineHandler::Start(Instructions::NextFrame(), [&] {
        ++calls;
        throw std::runtime_error("boom");
    }, false, true);
    // Gives three calls, not four: unlike CountFrames, the callback first runs after a completed
    // wait. Each throw is logged and the next wait still begins.
    RunFrames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Exception, "RoutineHandler.Wait std::runtime_error - boom"), 3);
}

TEST_F(RoutineHandlerTest, TheContainerCannotBeDestroyed) {
    RoutineHandler::Destroy(ServiceContainer::ContainerObject());
    RunFrames(1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "It is impossible to destroy a service container!"), 1);
    EXPECT_NE(ServiceContainer::ContainerObject()->GetComponent<engine::Transform>(), nullptr);
}

TEST(CatchedExceptionTest, MessageNamesPrefixTypeAndWrappedMessage) {
    CatchedException wrapped("Audio On Complete", std::invalid_argument("bad clip"));
    EXPECT_STREQ(wrapped.what(), "Audio On Complete std::invalid_argument - bad clip");
    EXPECT_EQ(wrapped.StackTrace(), "\n^^^");
}

}  // namespace
}  // namespace Quillmoss::Audio
