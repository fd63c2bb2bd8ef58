/*
 * Tests the score screen on the game's own built screens. SetUp builds them, reads the widgets
 * under test out of the scene data and only then initialises the screen, since BuildScreens leaves
 * that to the caller. The tests drive it through the toy controller, stored values and taps, and
 * read results back from widgets, the store and the log.
 */
#include "game/screens/ScoreUI.h"

#include "ScreensFixture.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/services/StorageModule.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class ScoreUITest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildScreens();
        score = screens.score;
        const ScoreUI::SceneData& data = score->GetSceneData();
        group = data.scoreGroup;
        toysLeft = data.toysLeftCount;
        speedUp = data.tapToSpeedUp->GetComponent<engine::Button>();
        score->Initialize();
    }

    ScoreUI* score = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* toysLeft = nullptr;
    engine::Button* speedUp = nullptr;
};

TEST_F(ScoreUITest, ToysLeftFollowsTheCountStillToCatch) {
    for (int left : {5, 1, 0}) {
        toys->NeedToCaught().SetValue(left);
        EXPECT_EQ(toysLeft->GetText(), std::to_string(left));
    }
}

TEST_F(ScoreUITest, EveryShowCountsASessionInGameCountAndFadesIn) {
    // Starting from 4 makes the expected 5 and 6 depend on the two Show calls alone.
    Orvex::StorageModule::SetValue<int>("gameCount", 4);
    score->Show();
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("gameCount", 0), 5);
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Debug, "gameCount : 5"), 1);

    score->Hide();
    RunSeconds(0.2);
    EXPECT_FALSE(score->GetGameObject()->ActiveSelf());
    score->Show();
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("gameCount", 0), 6);
}

TEST_F(ScoreUITest, SpeedUpQuadruplesTheCollectionOncePerStage) {
    score->Show();
    score->EnableCollectingStage();
    ASSERT_TRUE(speedUp->GetGameObject()->ActiveSelf());
    TapOn(speedUp);
    EXPECT_FLOAT_EQ(toys->CollectingSpeedUp(), 4.0f);
    EXPECT_FALSE(speedUp->GetGameObject()->ActiveSelf());
    // The button is inactive by now, so a second tap must leave the factor at 4.
    TapOn(speedUp);
    EXPECT_FLOAT_EQ(toys->CollectingSpeedUp(), 4.0f);

    // A new stage brings the used button back.
    score->DisableCollectingStage();
    score->EnableCollectingStage();
    EXPECT_TRUE(speedUp->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Zentrik
