/*
 * Tests that showing one screen hides the previous one and makes the new one current. Three real
 * screens are put under a second controller with its own table, and Init runs before any Show so
 * that the groups are initialised and known to it. Transitions take time, so the tests run frames
 * before they look at which objects are still active.
 */
#include "game/screens/UIController.h"

#include "ScreensFixture.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/UIGoup.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentrik {
namespace {

class UIControllerTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildScreens();
        main = screens.main;
        offline = screens.offline;
        trophy = screens.trophy;
        // A controller of three of the built screens only.
        controller = SpawnWith<UIController>("UIController");
        // A copy of the built controller's data: replacing the table here leaves the controller in
        // screens.ui as it was.
        UIController::SceneData data = screens.ui->GetSceneData();
        data.uiGroups = {};
        data.uiGroups[UIController::kMainScreen] = main;
        data.uiGroups[UIController::kOfflineScreen] = offline;
        data.uiGroups[UIController::kTrophyScreen] = trophy;
        controller->SetSceneData(data);
        controller->Init();
    }

    std::vector<UIGoup*> ActiveGroups() const {
        std::vector<UIGoup*> active;
        for (UIGoup* group : std::vector<UIGoup*>{main, offline, trophy}) {
            if (group->GetGameObject()->ActiveSelf()) active.push_back(group);
        }
        return active;
    }

    UIController* controller = nullptr;
    MainUI* main = nullptr;
    OfflineUI* offline = nullptr;
    TrophyUI* trophy = nullptr;
};

TEST_F(UIControllerTest, InitInitialisesEveryGroupAndTheScreensAreReachableByIndex) {
    EXPECT_TRUE(main->IsInitialized);
    EXPECT_TRUE(offline->IsInitialized);
    EXPECT_EQ(controller->MainScreen(), main);
    EXPECT_EQ(controller->OfflineScreen(), offline);
    EXPECT_EQ(controller->TrophyScreen(), trophy);
    // No group is registered under the score index, so the accessor answers null rather than
    // failing.
    EXPECT_EQ(controller->ScoreScreen(), nullptr);
    EXPECT_EQ(controller->CurrentGroup(), nullptr);
}

TEST_F(UIControllerTest, EachShowLeavesExactlyTheShownGroupVisibleAndCurrent) {
    for (UIGoup* shown : std::vector<UIGoup*>{main, trophy, offline, main, trophy}) {
        shown->Show();
        EXPECT_EQ(controller->CurrentGroup(), shown);
        RunSeconds(0.5);  // the main screen slides out before it deactivates; the others fade
        EXPECT_EQ(ActiveGroups(), std::vector<UIGoup*>{shown});
    }
}

TEST_F(UIControllerTest, AGroupHiddenMidShowStartsCleanWhenShownAgain) {
    main->Show();
    trophy->Show();
    // Main comes back only two frames after its hiding began; whatever that left unfinished must
    // not switch it off later.
    RunFrames(2);
    main->Show();
    RunSeconds(0.5);
    EXPECT_EQ(ActiveGroups(), std::vector<UIGoup*>{main});
}

}  // namespace
}  // namespace Zentrik
