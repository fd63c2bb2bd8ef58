/*
 * Follows single toys through being caught, paid for, dropped, collected and reset. CatchToys
 * brings toys into contact with the claw, and the tests then read the result from the toy, the
 * claw, the controller's list of caught toys, the session money and the floating labels. Type
 * chances of 0 or 100 make the random choice of type certain where a test needs a particular one.
 * The ordinary toy here costs 40, and the expected sums build on that.
 */
#include "PlayFieldFixture.h"

#include "engine/runtime/Find.h"

#include <gtest/gtest.h>

namespace Zentrik::test {
namespace {

class ToyTest : public PlayFieldFixture {
protected:
    // The first `count` toys of the shaft, caught one after another with `needed` toys to catch.
    std::vector<Toy*> CatchToys(int count, int needed) {
        // Set before the first touch, because each catch lowers it and reaching zero ends the
        // catching.
        toys->NeedToCaught().SetValue(needed);
        claw->EnableCollider(true);
        std::vector<Toy*> all = AllToys();
        // The count must not exceed the number of toys in the shaft, as the range is not checked.
        std::vector<Toy*> touched(all.begin(), all.begin() + count);
        for (Toy* toy : touched) {
            TouchClaw(toy);
            // Lets one touch take full effect before the next, so the toys are caught in the order
            // of the list.
            RunFrames(2);
        }
        // These are the toys touched, which can include some that were not caught, such as bad
        // toys or those beyond the needed number.
        return touched;
    }

    // Texts of the floating world-space labels that exist at this moment.
    static std::vector<std::string> Labels() {
        std::vector<std::string> texts;
        for (FloatingMoney* label : engine::Object::FindObjectsOfType<FloatingMoney>()) {
            texts.push_back(label->GetComponentInChildren<engine::TextMesh>()->Text());
        }
        return texts;
    }
};

TEST_F(ToyTest, CatchingHangsTheToyOnTheClawAndPaysItsPrice) {
    // Three are needed and one is caught, so two remain to be caught below.
    std::vector<Toy*> caught = CatchToys(1, 3);
    Toy* toy = caught.front();
    EXPECT_EQ(toy->Status(), ToyStatus::catched);
    ASSERT_EQ(toys->CaughtToys().size(), 1u);
    EXPECT_EQ(toys->CaughtToys().front(), toy);
    EXPECT_EQ(MoneyController::SessionMoney(), 40);
    EXPECT_EQ(toys->NeedToCaught().Value(), 2);
    EXPECT_EQ(toy->Joint2D()->ConnectedBody(), claw->Rigidbody2D());
    EXPECT_FALSE(toy->Rigitbody2D()->IsKinematic());
    EXPECT_EQ(toy->SpriteRenderer()->SortingOrder(), 1);
    EXPECT_EQ(core->monsters, 1);
    EXPECT_EQ(platform::Haptics::Played(), std::vector{platform::HapticType::Selection});
    EXPECT_EQ(Labels(), std::vector<std::string>{"40"});
}

TEST_F(ToyTest, TheLastNeededToyStopsCatchingAndSendsTheClawUpFast) {
    int fired = 0;
    engine::Subscription counting = toys->AllToysCaught.Scoped([&](bool) { ++fired; });
    // Three touches with two needed: the second catch switches the claw's collider off, so the
    // third toy is left moving and the event fires just once.
    std::vector<Toy*> touched = CatchToys(3, 2);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(toys->CaughtToys().size(), 2u);
    EXPECT_EQ(touched[2]->Status(), ToyStatus::moving);
    EXPECT_FALSE(claw->Collider2D()->Enabled());
    EXPECT_EQ(claw->State(), Claw::ClawState::rollingUpFast);
}

TEST_F(ToyTest, GoodToyWhileGoldenIsWorthFourTimesAndSaysSo) {
    // Every toy is special and none is bad, so the caught one is certain to be good.
    toys->SetSpecialToySpawnChance(100.0f);
    toys->SetBadToySpawnChance(0.0f);
    claw->EnableGoldenMode(true);
    std::vector<Toy*> caught = CatchToys(1, 5);
    Toy* toy = caught.front();
    EXPECT_EQ(toy->Type(), ToyType::good);
    // The good type doubles 40 to 80 and golden mode doubles that to 160. The label shows the
    // golden factor separately, as "2x80".
    EXPECT_EQ(toy->Price(), 160);
    EXPECT_EQ(MoneyController::SessionMoney(), 160);
    EXPECT_TRUE(toys->HaveGoodCaughtToy());
    ASSERT_NE(toy->GoodCoins(), nullptr);
    EXPECT_EQ(Labels(), std::vector<std::string>{"2x80"});
    auto* label =
        engine::Object::FindObjectOfType<FloatingMoney>()->GetComponentInChildren<engine::TextMesh>();
    EXPECT_EQ(label->GetColor(), (engine::Color{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}));
}

TEST_F(ToyTest, OnlyTheFirstGoodToyOfASessionKeepsItsSparkle) {
    toys->SetSpecialToySpawnChance(100.0f);
    toys->SetBadToySpawnChance(0.0f);
    std::vector<Toy*> caught = CatchToys(2, 5);
    ASSERT_NE(caught[0]->GoodCoins(), nullptr);
    ASSERT_NE(caught[1]->GoodCoins(), nullptr);
    EXPECT_TRUE(caught[0]->GoodCoins()->ActiveSelf());
    // The second toy still gets its sparkle object, but switched off. Both toys pay 80 regardless,
    // which makes 160.
    EXPECT_FALSE(caught[1]->GoodCoins()->ActiveSelf());
    EXPECT_EQ(MoneyController::SessionMoney(), 160);
}

TEST_F(ToyTest, BadToyVanishesWithAFailureHapticAndIsNotCaught) {
    // With both chances at 100 every toy comes out bad.
    toys->SetSpecialToySpawnChance(100.0f);
    toys->SetBadToySpawnChance(100.0f);
    std::vector<Toy*> touched = CatchToys(1, 5);
    Toy* toy = touched.front();
    EXPECT_EQ(toy->Status(), ToyStatus::waiting);
    // The toy has already been reset when this is read, so it is common again and no longer bad.
    EXPECT_EQ(toy->Type(), ToyType::common);
    EXPECT_FALSE(toy->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(toys->CaughtToys().empty());
    EXPECT_EQ(MoneyController::SessionMoney(), 0);
    EXPECT_EQ(toys->NeedToCaught().Value(), 5);
    EXPECT_EQ(platform::Haptics::Played(), std::vector{platform::HapticType::Failure});
}

TEST_F(ToyTest, TheFirstSessionOfADeviceHasOnlyCommonToys) {
    // With this value set, even a special chance of 100 must give common toys.
    Orvex::StorageModule::SetValue<bool>("tutorial_time", true);
    toys->SetSpecialToySpawnChance(100.0f);
    for (Toy* toy : AllToys()) {
        toy->InitToy(-1.0f);
        EXPECT_EQ(toy->Type(), ToyType::common);
    }
}

TEST_F(ToyTest, RefusedReviveDropsTheLastCaughtToysAndTakesTheirPriceBack) {
    // Seven toys at 40 make 280. The drop table gives 2 for a catch of this size, so the last two
    // fall, five stay and 200 remains.
    std::vector<Toy*> caught = CatchToys(7, 10);
    ASSERT_EQ(toys->CaughtToys().size(), 7u);
    ASSERT_EQ(MoneyController::SessionMoney(), 280);
    claw->OnReviveFail();
    EXPECT_EQ(toys->CaughtToys(), std::vector<Toy*>(caught.begin(), caught.begin() + 5));
    EXPECT_EQ(caught[5]->Status(), ToyStatus::dropping);
    EXPECT_EQ(caught[6]->Status(), ToyStatus::dropping);
    EXPECT_EQ(MoneyController::SessionMoney(), 200);
    EXPECT_EQ(claw->State(), Claw::ClawState::rollingUpFast);
    // After falling, a dropped toy is hidden and waiting, and its joint is enabled again so that
    // it can be caught another time.
    RunSeconds(2.1);
    EXPECT_EQ(caught[6]->Status(), ToyStatus::waiting);
    EXPECT_FALSE(caught[6]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(caught[6]->Joint2D()->Enabled());
}

TEST_F(ToyTest, CollectionRecordsNewKindsOnceAndFinishesWithEveryToyShown) {
    CatchToys(3, 10);
    toys->CollectToys();
    RunSeconds(1.0);
    // All three toys are of kind 1. Each adds to the count of that kind, but the kind is recorded
    // as new and opened only once.
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("toy_count1", 0), 3);
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("toy_status1", 0), 1);
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("new_toys_count", 0), 1);
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("opened_toys", 0), 1);
    for (Toy* toy : toys->CaughtToys()) {
        EXPECT_TRUE(toy->GetGameObject()->ActiveSelf());
        // Collected toys end shrunk to nothing but still active, so visibility must not be judged
        // by ActiveSelf alone here.
        EXPECT_FLOAT_EQ(toy->GetTransform()->LocalScale().x, 0.0f);
    }
    EXPECT_FLOAT_EQ(toys->CollectingSpeedUp(), 1.0f);
}

TEST_F(ToyTest, ResetPutsAToyBackInItsBlockHidden) {
    CatchToys(1, 5);
    BackgroundBlock* block = blocks->Block(0);
    // The toy hangs on the claw at this point, so the block has to take back a toy that has left
    // it.
    block->ResetAllToys();
    Toy* toy = block->SpawnedToys().front();
    EXPECT_EQ(toy->GetTransform()->Parent(), block->ToyHolder());
    EXPECT_EQ(toy->Status(), ToyStatus::waiting);
    EXPECT_EQ(toy->Type(), ToyType::common);
    EXPECT_EQ(toy->Price(), 40);
    EXPECT_TRUE(toy->Rigitbody2D()->IsKinematic());
    EXPECT_EQ(toy->Joint2D()->ConnectedBody(), nullptr);
    EXPECT_FALSE(toy->GetGameObject()->ActiveSelf());
}

TEST_F(ToyTest, WalkingTurnsAtEachBorder) {
    engine::GameObject* object = Spawn("Walker");
    // Walk is static, so the caller keeps the walking direction in this flag between frames.
    bool switcher = true;
    float minX = 0.0f;
    float maxX = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        RunFrames(1);
        Toy::Walk(object->GetTransform(), nullptr, -2.0f, 3.0f, switcher);
        minX = std::min(minX, object->GetTransform()->Position().x);
        maxX = std::max(maxX, object->GetTransform()->Position().x);
    }
    // Only the left border is passed, as -2; the right one is its mirror at 2. The tolerance
    // covers the step by which a walker may pass the border before it turns.
    EXPECT_NEAR(minX, -2.0f, 0.06f);
    EXPECT_NEAR(maxX, 2.0f, 0.06f);
}

}  // namespace
}  // namespace Zentrik::test
