/*
 * Checks that screen components report missing scene references at the moment their data is set.
 * Broken runs a setter under an assertion capture and returns the text of the conditions that
 * failed, which tests compare with an exact list. Built screens are tested by spoiling one field
 * of their own record, other components by giving them an empty record. The last test covers the
 * opposite side, references that may be null without a report. Because expectations are condition
 * texts, renaming a checked field means editing them here.
 */
#include "ScreensFixture.h"
#include "engine/runtime/testing/AssertCapture.h"
#include "game/screens/ArrowRouletteModule.h"
#include "game/screens/ArrowTranslateController.h"
#include "game/screens/DailyBonusButton.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/DescendingRV.h"
#include "game/screens/FinishUI.h"
#include "game/screens/GiftTimer.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/RateMe.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/RewardWheel.h"
#include "game/screens/RouletteModule.h"
#include "game/screens/RouletteSegments.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/TutorialUI.h"
#include "game/screens/UIController.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Zentrik {
namespace {

// A reference the scene must supply is checked when the data is set, not at its first use.
class SceneDataContractTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildScreens();
    }

    // The contracts `set` breaks, each once, in the order they failed.
    static std::vector<std::string> Broken(const std::function<void()>& set) {
        // While the capture is alive a failed condition is recorded and execution carries on,
        // which is how one call can report several. The list is read before the capture goes out
        // of scope.
        engine::test::AssertCapture capture;
        set();
        return capture.Failed();
    }

    // Sets a copy of `component`'s built record changed by `change`, then the built one again.
    template <class T>
    static std::function<void()> Resetting(T* component, std::function<void(typename T::SceneData&)> change) {
        // Captures by value, because the returned function runs after Resetting has returned and
        // its parameters are gone.
        return [component, change] {
            // Two copies are needed: one to spoil and one to put back, so the shared screen is
            // whole again for the next case.
            const typename T::SceneData built = component->GetSceneData();
            typename T::SceneData data = built;
            change(data);
            component->SetSceneData(data);
            // Runs inside the capture as well, so the restored record must pass its checks; a
            // failure here would add to the expected list.
            component->SetSceneData(built);
        };
    }
};

// Each case nulls one reference in an otherwise complete record, so exactly one condition may
// fail. A second entry would mean that the check reports twice or that another reference was
// missing from the built screen.
TEST_F(SceneDataContractTest, AMissingReferenceOfABuiltScreenIsCaughtWhenItsDataIsSet) {
    struct Case {
        const char* expression;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"data.claimCoins != nullptr",
         Resetting<FinishUI>(screens.finish, [](auto& data) { data.claimCoins = nullptr; })},
        {"data.roulette != nullptr",
         Resetting<FinishUI>(screens.finish, [](auto& data) { data.roulette = nullptr; })},
        {"data.rateMe != nullptr",
         Resetting<MainUI>(screens.main, [](auto& data) { data.rateMe = nullptr; })},
        {"data.moneyText != nullptr",
         Resetting<OfflineUI>(screens.offline, [](auto& data) { data.moneyText = nullptr; })},
        {"data.reviveButton != nullptr",
         Resetting<ReviveUI>(screens.revive, [](auto& data) { data.reviveButton = nullptr; })},
        {"data.confetty != nullptr",
         Resetting<ScoreUI>(screens.score, [](auto& data) { data.confetty = nullptr; })},
        {"data.tutorialUi != nullptr",
         Resetting<UIController>(screens.ui, [](auto& data) { data.tutorialUi = nullptr; })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(Broken(c.set), std::vector<std::string>{c.expression});
    }
}

// Each component has to check its whole record and not stop at the first gap. For RateMe that
// means three entries, blocker, stars and title, in that order.
TEST_F(SceneDataContractTest, AnEmptyRecordNamesEveryReferenceTheComponentNeeds) {
    struct Case {
        const char* component;
        std::function<void()> set;
        std::vector<std::string> expressions;
    };
    // Inactive, so no hook of the broken components runs.
    engine::GameObject* object = Spawn("Parts");
    object->SetActive(false);
    // Building the table adds no components: each lambda does so when Broken calls it, so its
    // failures land in that case's capture. DescendingRV receives its record through AddComponent
    // instead of SetSceneData, which is why its conditions name `_scene` and not `data`.
    const Case cases[] = {
        {"TutorialUI",
         [object] { object->AddComponent<TutorialUI>()->SetSceneData({}); },
         {"data.tutorialGroup != nullptr", "data.exitButton != nullptr"}},
        {"RateMe",
         [object] { object->AddComponent<RateMe>()->SetSceneData({}); },
         {"data.blocker != nullptr", "data.stars != nullptr", "data.title != nullptr"}},
        {"RouletteModule",
         [object] { object->AddComponent<RouletteModule>()->SetSceneData({}); },
         {"data.arrow != nullptr", "data.claimText != nullptr", "data.displayAmount != nullptr"}},
        {"RouletteSegments",
         [object] { object->AddComponent<RouletteSegments>()->SetSceneData({}); },
         {"data.arrowState != nullptr", "data.arrow != nullptr"}},
        {"ArrowRouletteModule",
         [object] { object->AddComponent<ArrowRouletteModule>()->SetSceneData({}); },
         {"data.roulette != nullptr", "data.x5 != nullptr", "data.x4 != nullptr", "data.x3 != nullptr",
          "data.x2 != nullptr", "data._x4 != nullptr", "data._x3 != nullptr", "data._x2 != nullptr"}},
        {"DailyBonusButton",
         [object] { object->AddComponent<DailyBonusButton>()->SetSceneData({}); },
         {"data.imageIcon != nullptr", "data.text != nullptr", "data.image != nullptr"}},
        {"DescendingRV",
         [object] { object->AddComponent<DescendingRV>(DescendingRV::SceneData{}); },
         {"_scene.takeRewardButton != nullptr", "_scene.noThanks != nullptr", "_scene.text != nullptr",
          "_scene.multiplyer != nullptr"}},
        {"TrophyUI",
         [object] { object->AddComponent<TrophyUI>()->SetSceneData({}); },
         {"data.trophyUI != nullptr", "data.backButton != nullptr", "data.tutorialBackground != nullptr",
          "data.tutorialArrow != nullptr", "data.scrollRect != nullptr", "data.content != nullptr"}},
        {"GiftTimer",
         [object] { object->AddComponent<GiftTimer>()->SetSceneData({}); },
         {"data.Claww != nullptr", "data.wheel != nullptr", "data.giftButton != nullptr",
          "data.timerText != nullptr", "data.light != nullptr"}},
        {"RewardWheel",
         [object] { object->AddComponent<RewardWheel>()->SetSceneData({}); },
         {"data.takeRewardButton != nullptr", "data.noThanks != nullptr", "data.arrowController != nullptr",
          "data.arrow != nullptr", "!data.points.empty()"}},
        {"ArrowTranslateController",
         [object] { object->AddComponent<ArrowTranslateController>()->SetSceneData({}); },
         {"data.upD != nullptr", "data.downD != nullptr", "data.center != nullptr"}},
        {"DailyBonusUI",
         [object] { object->AddComponent<DailyBonusUI>()->SetSceneData({}); },
         {"data.dailyBonusGroup != nullptr", "data.claimScreen != nullptr", "data.claimIcon != nullptr",
          "data.claimValue != nullptr", "data.winText != nullptr", "data.continueButton != nullptr",
          "data.collectButton != nullptr"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Compares whole vectors, so a dropped check, an extra one or a changed order fails. A new
        // required reference therefore needs its condition added to the list at the matching
        // place.
        EXPECT_EQ(Broken(c.set), c.expressions);
    }
}

TEST_F(SceneDataContractTest, AnEmptyEntryOfAListOrAWidgetWithoutItsPartIsCaught) {
    // The appended entry has no Object. Checking the list itself is not enough, so the condition
    // names the single entry and not the list.
    EXPECT_EQ(Broken(Resetting<MainUI>(screens.main,
                                       [](auto& data) { data.offsetObjects.push_back(RectOffsetObject{}); })),
              std::vector<std::string>{"entry.Object != nullptr"});
    // A real object without a Button: the reference is not null, so just the second half of the
    // combined condition can fail. The reported text is the same for both halves.
    engine::GameObject* bare = Spawn("TapToSpeedUp");
    EXPECT_EQ(
        Broken(Resetting<ScoreUI>(screens.score, [bare](auto& data) { data.tapToSpeedUp = bare; })),
        std::vector<std::string>{
            "data.tapToSpeedUp != nullptr && data.tapToSpeedUp->GetComponent<engine::Button>() != nullptr"});
}

TEST_F(SceneDataContractTest, WhatTheSceneMayLeaveOutIsNoContract) {
    // The setter accepts a null background controller, so the captured list stays empty.
    EXPECT_TRUE(Broken(Resetting<ScoreUI>(screens.score, [](auto& data) {
                    data.dayBackgroundController = nullptr;
                })).empty());
    // Two references are cleared at once, the settings screen and the trophy slot of the group
    // list. Neither may be reported, whereas the controller's tutorialUi is required in the first
    // test.
    EXPECT_TRUE(Broken(Resetting<UIController>(screens.ui, [](auto& data) {
                    data.settingsUi = nullptr;
                    data.uiGroups[UIController::kTrophyScreen] = nullptr;
                })).empty());
}

}  // namespace
}  // namespace Zentrik
