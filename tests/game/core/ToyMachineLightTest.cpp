/*
 * Tests the machine's chasing lights and sliding top bar, together with two small helpers for
 * timed destruction and numbered animation events. The tests advance engine time in steps and look
 * at the scene after each, so their waits follow the components' timings.
 */
#include "engine/render/Animator.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/core/AnimationEvent.h"
#include "game/core/DestroyGameobject.h"
#include "game/core/ToyMachineLight.h"

#include <gtest/gtest.h>

namespace Zentrik::test {
namespace {

class ToyMachineLightTest : public engine::test::EngineFixture {
protected:
    // Builds three light pairs, all off, so that a lit one was switched on by the machine. The bar
    // starts at height 4.
    ToyMachineLight* MakeMachine() {
        auto* machine = SpawnWith<ToyMachineLight>("ToyMachineLight");
        ToyMachineLight::SceneData data;
        for (int i = 0; i < 3; ++i) {
            data.leftLights.push_back(Spawn("Left" + std::to_string(i)));
            data.rightLights.push_back(Spawn("Right" + std::to_string(i)));
            data.leftLights.back()->SetActive(false);
            data.rightLights.back()->SetActive(false);
        }
        bar = Spawn("TopBar")->GetTransform();
        bar->SetLocalPosition({0.0f, 4.0f, 0.0f});
        data.topBar = bar;
        // Kept for LitPair, because the data is moved into the machine below.
        left = data.leftLights;
        right = data.rightLights;
        machine->SetSceneData(std::move(data));
        return machine;
    }

    // Index of the one lit pair, -1 when none is lit.
    int LitPair() const {
        // Also checks that both sides of each pair agree. Were several pairs lit, the highest
        // index would be returned.
        int lit = -1;
        for (size_t i = 0; i < left.size(); ++i) {
            EXPECT_EQ(left[i]->ActiveSelf(), right[i]->ActiveSelf());
            if (left[i]->ActiveSelf()) lit = static_cast<int>(i);
        }
        return lit;
    }

    engine::Transform* bar = nullptr;
    std::vector<engine::GameObject*> left;
    std::vector<engine::GameObject*> right;
};

TEST_F(ToyMachineLightTest, LightsChaseFromTheLastPairDownThenPause) {
    MakeMachine();
    RunFrames(1);
    // The chase begins at the last pair, index 2, and moves down one pair per 0.1 seconds until
    // all are dark. After the pause it starts at 2 again.
    EXPECT_EQ(LitPair(), 2);
    RunSeconds(0.1);
    EXPECT_EQ(LitPair(), 1);
    RunSeconds(0.1);
    EXPECT_EQ(LitPair(), 0);
    RunSeconds(0.1);
    EXPECT_EQ(LitPair(), -1);
    RunSeconds(2.0);
    EXPECT_EQ(LitPair(), 2);
}

TEST_F(ToyMachineLightTest, TopBarSlidesDownForASessionAndBack) {
    ToyMachineLight* machine = MakeMachine();
    // Init takes the bar's current height as its resting height, to which HideBar later returns
    // it.
    machine->Init();
    EXPECT_FLOAT_EQ(machine->YPos(), 4.0f);
    machine->ShowBar(nullptr);
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, 2.5f);
    machine->HideBar(nullptr);
    RunSeconds(0.35);
    EXPECT_FLOAT_EQ(bar->LocalPosition().y, 4.0f);
}

TEST_F(ToyMachineLightTest, EffectsDestroyThemselvesAndAnimationEventsFireByIndex) {
    engine::GameObject* effect = Spawn("Effect");
    effect->AddComponent<DestroyGameobject>(0.5f);
    auto* events = Spawn("Clip")->AddComponent<AnimationEvent>();
    events->Events().resize(2);
    int fired = 0;
    engine::Subscription counting = events->Events()[1].Scoped([&] { ++fired; });
    events->CallEvent(1);
    // With two events the valid indices are 0 and 1, so 2 must log an error and fire nothing.
    events->CallEvent(2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "AnimationEvent: no event 2"), 1);
    // This reference turns false once the object is destroyed, so it can still be tested
    // afterwards. The effect lives 0.5 seconds: present at 0.4, gone at 0.6.
    engine::Ref<engine::GameObject> watched = effect;
    RunSeconds(0.4);
    EXPECT_TRUE(watched);
    RunSeconds(0.2);
    EXPECT_FALSE(watched);
}

}  // namespace
}  // namespace Zentrik::test
