/*
 * Checks a component base that allows one registered instance per class. An instance registers
 * itself when its component is added, a second one is destroyed together with its game object, and
 * destruction or quitting ends the registration. CreateInstance returns the registered instance,
 * adopts one that is found unregistered, or makes a new object. The tests follow this through the
 * captured log and a static count of Init calls, which SetUp sets to zero.
 */
#include "game/ui/MonoSingleton.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class Counter : public MonoSingleton<Counter> {
public:
    int value = 0;
    // Static, so that Init calls are counted across instances, including a duplicate that no
    // longer exists.
    inline static int inits = 0;

protected:
    void Init() override { ++inits; }
};

class MonoSingletonTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Counter::inits = 0;
    }
    // The message carries the full type name with its namespaces, unlike the object name that
    // CreateInstance gives.
    const std::string kMissing = "[MonoSingleton] You are trying to get not created instance of Orvex::(anonymous namespace)::Counter";
};

TEST_F(MonoSingletonTest, InstanceWithoutAnyLogsEveryReadAndHasInstanceNever) {
    EXPECT_FALSE(Counter::HasInstance());
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(Counter::Instance(), nullptr);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, kMissing), 2);
    EXPECT_FALSE(Counter::HasInstance());
    // Still 2: HasInstance is the silent way to ask, while each Instance call without an instance
    // logs an error.
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, kMissing), 2);
}

TEST_F(MonoSingletonTest, DuplicateIsDestroyedWithItsObjectAndInitRunsOnce) {
    Counter* first = SpawnWith<Counter>("First");
    first->value = 7;
    // These references turn false when their object is destroyed. A raw pointer could not be
    // tested after that.
    engine::Ref<engine::GameObject> duplicate = Spawn("Duplicate");
    engine::Ref<engine::Transform> duplicateTransform = duplicate->GetTransform();
    duplicate->AddComponent<Counter>();
    RunFrames(1);

    EXPECT_FALSE(duplicate);
    EXPECT_FALSE(duplicateTransform);
    EXPECT_EQ(Counter::Instance(), first);
    EXPECT_EQ(Counter::Instance()->value, 7);
    // The duplicate never reached Init, so code there may assume that it runs for the registered
    // instance.
    EXPECT_EQ(Counter::inits, 1);
}

TEST_F(MonoSingletonTest, DestroyedOrQuittingInstanceCountsAsNone) {
    Counter* counter = SpawnWith<Counter>("Counter");
    EXPECT_TRUE(Counter::HasInstance());
    engine::Object::Destroy(counter->GetGameObject());
    // Destroy is carried out by the frame that follows.
    RunFrames(1);
    EXPECT_FALSE(Counter::HasInstance());

    SpawnWith<Counter>("Again");
    EXPECT_TRUE(Counter::HasInstance());
    engine::Application::RunQuit();
    EXPECT_FALSE(Counter::HasInstance());
}

TEST_F(MonoSingletonTest, CreateInstanceNamesObjectAfterTypeAndKeepsItAcrossLoadsWhenAsked) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    Counter* created = Counter::CreateInstance(true);
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetGameObject()->Name(), "Counter");
    EXPECT_EQ(Counter::inits, 1);
    // A repeated call returns the registered instance without logging, in contrast to the adoption
    // of an unregistered one further below.
    EXPECT_EQ(Counter::CreateInstance(), created);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error), 0);

    engine::SceneManager::LoadScene("Next");
    // Gives the scene load time to complete and the old scene's objects time to go.
    RunFrames(2);
    EXPECT_EQ(Counter::Instance(), created);
    EXPECT_EQ(Counter::inits, 1);
}

TEST_F(MonoSingletonTest, CreateInstanceWithoutSurvivalIsUnloadedWithItsScene) {
    engine::SceneManager::RegisterScene("Next", [](engine::Scene&) {});
    Counter::CreateInstance(false);
    engine::SceneManager::LoadScene("Next");
    RunFrames(2);
    EXPECT_FALSE(Counter::HasInstance());
}

TEST_F(MonoSingletonTest, CreateInstanceAdoptsAnUnregisteredOneAndSaysSo) {
    Counter* placed = SpawnWith<Counter>("Placed");
    // Calling the quit handler directly leaves a living component that is no longer registered,
    // the state that CreateInstance has to detect.
    placed->OnApplicationQuit();  // forget the registration without destroying it
    ASSERT_FALSE(Counter::HasInstance());

    EXPECT_EQ(Counter::CreateInstance(), placed);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error,
                             "[MonoSingleton]: You trying to create instance of Orvex::(anonymous namespace)::Counter, "
                             "but it is already existing!"),
              1);
    // Adoption does not run Init a second time; the one call dates from the original spawn.
    EXPECT_EQ(Counter::inits, 1);
}

}  // namespace
}  // namespace Orvex
