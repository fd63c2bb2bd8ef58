/*
 * Tests the daily bonus screen against the stored streak. A test writes ConsecutiveDays, builds a
 * screen, shows it and presses collect, then checks the money balance and the stored
 * ExConsecutiveDays. The stores outlive a screen, so building a second one in the same test plays
 * the part of a relaunch. The streak has to be written before Screen(), which initialises the
 * screen from it.
 */
#include "game/screens/DailyBonusUI.h"

#include "ScreensFixture.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/screens/DailyBonusButton.h"
#include "game/services/DailyBonus.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentrik {
namespace {

using Orvex::StorageModule;

class DailyBonusUITest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        auto* bonus = SpawnWith<DailyBonus>("DailyBonus");
        core->SetSceneData({.toys = toys, .dailyBonus = bonus});
    }

    // A screen of three money days paying 100, 200 and 300, initialised with the stores as they are.
    DailyBonusUI* Screen() {
        // Each call overwrites collect and claim, so after a second call they belong to the newest
        // screen.
        engine::GameObject* object = ScreenObject("DailyBonusUI");
        auto image = [this, object](const char* name) {
            return MakeWidget(name, object->GetTransform(), {0, 0, 100, 100})
                ->AddComponent<engine::UIImage>();
        };
        collect = ButtonIn("CollectButton", object);
        claim = MakeWidget("ClaimScreen", object->GetTransform(), {0, 0, 100, 100});
        claim->SetActive(false);
        DailyBonusUI::SceneData data{.dailyBonusGroup = object->AddComponent<engine::CanvasGroup>(),
                                     .claimScreen = claim,
                                     .claimIcon = image("ClaimIcon"),
                                     .claimValue = Label("ClaimValue", object),
                                     .winText = Label("WinText", object),
                                     .continueButton = ButtonIn("ContinueButton", object),
                                     .collectButton = collect};
        // The day picks the amount: day 2 pays 100 * 2 = 200. The amounts differ, so the balance
        // alone tells which day was granted.
        for (int day = 1; day <= 3; ++day) {
            engine::GameObject* cell =
                MakeWidget("Day" + std::to_string(day), object->GetTransform(), {0, 0, 100, 100});
            DailyBonusButton::SceneData dayData;
            dayData.day = day;
            dayData.moneyBonus = 100 * day;
            dayData.imageIcon = image("Icon");
            dayData.text = Label("Text", cell);
            dayData.image = cell->AddComponent<engine::UIImage>();
            auto* button = cell->AddComponent<DailyBonusButton>();
            button->SetSceneData(dayData);
            data.dailyBonusButton.push_back(button);
        }
        auto* screen = object->AddComponent<DailyBonusUI>();
        // Initialize comes after the scene data, because it works on the buttons and labels handed
        // over here.
        screen->SetSceneData(data);
        screen->Initialize();
        return screen;
    }
    void StreakDay(int day) { StorageModule::SetValue<int>("ConsecutiveDays", day); }

    engine::Button* collect = nullptr;
    engine::GameObject* claim = nullptr;
};

TEST_F(DailyBonusUITest, CollectGrantsOnceHoweverOftenItIsPressed) {
    StreakDay(2);
    DailyBonusUI* screen = Screen();
    screen->Show();
    const int64_t before = MoneyController::Money().Value();
    // The event is invoked directly, not through a touch, so the second and third presses arrive
    // even though the button is no longer interactable. The balance must still rise by just 200.
    for (int i = 0; i < 3; ++i) collect->OnClick().Invoke();
    EXPECT_EQ(MoneyController::Money().Value(), before + 200);
    EXPECT_TRUE(claim->ActiveSelf());
    EXPECT_FALSE(collect->Interactable());
}

// Showing the bonus must not mark the day; otherwise a player who quits before collecting would
// lose it. The default of -1 stands for a key not yet written.
TEST_F(DailyBonusUITest, TheDayCountsAsShownOnlyOnceItsBonusIsCollected) {
    StreakDay(3);
    Screen()->Show();
    EXPECT_EQ(StorageModule::GetValue<int>("ExConsecutiveDays", -1), -1) << "shown, not collected";

    DailyBonusUI* relaunched = Screen();
    relaunched->Show();
    EXPECT_TRUE(relaunched->GetGameObject()->ActiveSelf()) << "the next launch offers the bonus again";
    collect->OnClick().Invoke();
    EXPECT_EQ(StorageModule::GetValue<int>("ExConsecutiveDays", -1), 3);

    // With the day now stored as collected, Show leaves the screen inactive.
    DailyBonusUI* collected = Screen();
    collected->Show();
    EXPECT_FALSE(collected->GetGameObject()->ActiveSelf());
}

// Day 9 has no button of its own, so the last one, day 3, is used and pays 300.
TEST_F(DailyBonusUITest, AStreakPastTheLastButtonEarnsTheLastDaysBonusAgain) {
    StreakDay(9);
    DailyBonusUI* screen = Screen();
    screen->Show();
    ASSERT_NE(screen->CurrentBonus(), nullptr);
    EXPECT_EQ(screen->CurrentBonus()->Day(), 3);
    const int64_t before = MoneyController::Money().Value();
    collect->OnClick().Invoke();
    EXPECT_EQ(MoneyController::Money().Value(), before + 300);
}

}  // namespace
}  // namespace Zentrik
