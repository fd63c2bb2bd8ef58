/*
 * Checks the main screen's balance label, its new-toys badge and the sliding of its offset
 * objects. Each test prepares stored values or scene data first, then initializes the screen and
 * lets simulated time run through the animations. Stored values and scene data are set before
 * `Initialize`, and the expected positions and scales are read from the live widgets.
 */
#include "game/screens/MainUI.h"

#include "ScreensFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/core/MoneyController.h"
#include "game/services/StorageModule.h"
#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class MainUITest : public test::ScreensFixture {
protected:
    // Called by the tests and not from `SetUp`, so that they can store a balance or a toy count
    // beforehand. The widget pointers stay null until it has run.
    void Build() {
        BuildScreens();
        main = screens.main;
        // Edits a copy of the scene data, which keeps the widgets already wired by `BuildScreens`,
        // and hands it back before `Initialize`.
        MainUI::SceneData data = main->GetSceneData();
        data.hideDelay = 0.3f;
        data.myToysScale = 1.0f;
        main->SetSceneData(data);
        money = data.moneyText;
        toysButton = data.toysButton;
        alert = data.alert;
        newToys = data.newToysCount;
        main->Initialize();
    }
    float ToysScale() const { return toysButton->GetTransform()->LocalScale().x; }

    MainUI* main = nullptr;
    engine::Text* money = nullptr;
    engine::Button* toysButton = nullptr;
    engine::GameObject* alert = nullptr;
    engine::Text* newToys = nullptr;
};

TEST_F(MainUITest, BalanceLabelShowsTheStoredBalanceAndFollowsEveryChange) {
    platform::PlayerPrefs::SetString("Money", "80");
    Build();
    main->Show();
    EXPECT_EQ(money->GetText(), "$80");
    EXPECT_TRUE(main->GetGameObject()->ActiveSelf());

    // 80 + 1420 is 1500, which the label shortens to `$1.5K`, while 80 was written out in full.
    MoneyController::AddMoney(1420);
    EXPECT_EQ(money->GetText(), "$1.5K");
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(money->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(MainUITest, NoNewToysHidesTheBadgeAndTheButtonSettles) {
    Build();
    // Starts from a leftover state, an enlarged button and a visible badge, to prove that the call
    // undoes both.
    toysButton->GetTransform()->SetLocalScale({1.3f, 1.3f, 1.0f});
    alert->SetActive(true);
    main->EnableNewToyAlert();
    RunSeconds(0.2);
    EXPECT_FALSE(alert->ActiveSelf());
    EXPECT_FLOAT_EQ(ToysScale(), 1.0f);
}

TEST_F(MainUITest, NewToysShowTheBadgeAndPulseTheButtonEvery2point4Seconds) {
    Orvex::StorageModule::SetValue<int>("new_toys_count", 3);
    Build();
    main->EnableNewToyAlert();
    EXPECT_TRUE(alert->ActiveSelf());
    EXPECT_EQ(newToys->GetText(), "3");

    // The times add up from `EnableNewToyAlert`. At 1.9 s the first pulse has not begun; the tops
    // at 2.2 s and 4.6 s lie one period of 2.4 s apart. The later checks allow 0.02 because frames
    // need not land exactly on the peak.
    RunSeconds(1.9);
    EXPECT_FLOAT_EQ(ToysScale(), 1.0f);
    RunSeconds(0.3);  // 2.2 s: at the top of the pulse
    EXPECT_NEAR(ToysScale(), 1.15f, 0.02f);
    RunSeconds(0.3);  // 2.5 s: back at rest, the next pause running
    EXPECT_NEAR(ToysScale(), 1.0f, 0.02f);
    RunSeconds(2.1);  // 4.6 s: the second pulse
    EXPECT_NEAR(ToysScale(), 1.15f, 0.02f);

    // A second call with a count of zero must also stop the running pulse; 3.0 s is longer than
    // one whole period.
    Orvex::StorageModule::SetValue<int>("new_toys_count", 0);
    main->EnableNewToyAlert();
    RunSeconds(3.0);
    EXPECT_FALSE(alert->ActiveSelf());
    EXPECT_FLOAT_EQ(ToysScale(), 1.0f);
}

TEST_F(MainUITest, OffsetObjectsRestHiddenAfterResetAndSlideInOnShow) {
    // Does not use `Build`, because the offset entry has to be in the scene data before
    // `Initialize`.
    BuildScreens();
    main = screens.main;
    engine::GameObject* object = main->GetGameObject();
    engine::GameObject* panel =
        MakeWidget("Upgrades", object->GetTransform(), {0.0f, 1600.0f, 1080.0f, 300.0f});
    auto* rect = panel->GetComponent<engine::RectTransform>();
    // Taken before `Initialize`, while the panel is still where it was built.
    const engine::Vector2 rest = rect->AnchoredPosition();
    RectOffsetObject entry;
    entry.Object = rect;
    entry.Offset = {0.0f, -500.0f};
    MainUI::SceneData data = main->GetSceneData();
    data.offsetObjects = {entry};
    data.hideDelay = 0.3f;
    main->SetSceneData(data);
    main->Initialize();

    main->Show();
    // After one frame the panel is still below its rest position; 0.4 s then outlasts the 0.3 s
    // `hideDelay`.
    RunFrames(1);
    EXPECT_LT(rect->AnchoredPosition().y, rest.y);
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, rest.y);

    main->Hide();
    RunSeconds(0.4);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, rest.y - 500.0f);
    EXPECT_FALSE(object->ActiveSelf());
}

}  // namespace
}  // namespace Zentrik
