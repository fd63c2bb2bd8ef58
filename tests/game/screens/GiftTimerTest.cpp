/*
 * Plays the gift from the button through the wheel and the video to the countdown, with a
 * hand-built scene and scripted ads. Clicking the gift button opens the wheel, the positions of
 * the arrow and marks decide the score, and taking it requests a video. `ads->Close` then answers:
 * true turns the claw golden for as many seconds as the score, false leaves the gift ready.
 * Simulated time drives the rest, so the tests can stop just before and just after each limit.
 */
#include "game/screens/GiftTimer.h"

#include "ScreensFixture.h"
#include "ScriptedAds.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/testing/AssertCapture.h"
#include "engine/widgets/Button.h"
#include "game/screens/ArrowRotateController.h"
#include "game/screens/RewardPoint.h"
#include "game/screens/RewardWheel.h"
#include "game/services/AnalyticsProvider.h"
#include "tests/game/core/ClawParts.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentrik {
namespace {

class GiftTimerTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ads = InstallScriptedServices().ads;

        claw = test::MakeClaw(Spawn("Camera")->GetTransform());
        wheel = BuildWheel({15, 30, 60, 120});
        engine::GameObject* main = ScreenObject("MainUI");
        main->SetActive(true);
        giftButton = ButtonIn("Gift", main);
        light = Spawn("Light")->GetTransform();
        gift = SpawnWith<GiftTimer>("GiftTimer");
        // The `timerText` initializer also assigns the fixture's own member, so `Shown` reads the
        // very label the component was given.
        gift->SetSceneData({.Claww = claw,
                            .wheel = wheel,
                            .giftButton = giftButton,
                            .timerText = timerText = Label("TimerText", main),
                            .light = light});
        RunFrames(1);
    }

    // A wheel of plain objects (measured by their world positions) with one mark per score.
    RewardWheel* BuildWheel(std::vector<int> scores) {
        engine::GameObject* object = ScreenObject("RewardWheel");
        arrow = Spawn("Arrow", object->GetTransform())->AddComponent<ArrowRotateController>();
        arrow->upD = 60.0f;
        arrow->downD = -60.0f;
        take = ButtonIn("TakeRewardButton", object);
        noThanksButton = ButtonIn("NoThanks", object);
        RewardWheel::SceneData data{.takeRewardButton = take,
                                    .noThanks = noThanksButton,
                                    .arrowController = arrow,
                                    .arrow = arrow->GetTransform()};
        // `scores`, `marks` and `data.points` share one index: moving `marks[1]` moves the point
        // worth `scores[1]`, which is 30 on the fixture's wheel.
        for (size_t i = 0; i < scores.size(); ++i) {
            auto* point = Spawn("Point_" + std::to_string(i))->AddComponent<RewardPoint>();
            point->SetSceneData({.score = scores[i]});
            marks.push_back(point->GetTransform());
            data.points.push_back(point);
        }
        auto* made = object->AddComponent<RewardWheel>();
        made->SetSceneData(data);
        return made;
    }
    // Takes no more positions than there are marks, since `marks` is indexed unchecked. It also
    // puts the arrow back at the origin, so callers must place the arrow afterwards.
    void PlaceMarks(std::vector<float> xs) {
        for (size_t i = 0; i < xs.size(); ++i) {
            marks[i]->SetPosition({xs[i], 0.0f, 0.0f});
        }
        arrow->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
    }
    std::string Shown() { return timerText->GetText(); }
    // Wins a chosen score: with the default marks, 100 gives 30 and 300 gives 120. No frame runs
    // between placing the arrow and the click on `take`, so no frame update can shift the arrow in
    // between. The parameter `marks` hides the member of that name, which `PlaceMarks` still uses.
    void TakeScoreAt(float markX, std::vector<float> marks = {0.0f, 100.0f, 200.0f, 300.0f}) {
        giftButton->OnClick().Invoke();
        RunFrames(1);
        PlaceMarks(marks);
        arrow->GetTransform()->SetPosition({markX, 0.0f, 0.0f});
        take->OnClick().Invoke();
    }

    test::ScriptedAds* ads = nullptr;
    Claw* claw = nullptr;
    RewardWheel* wheel = nullptr;
    ArrowRotateController* arrow = nullptr;
    engine::Button* giftButton = nullptr;
    engine::Transform* light = nullptr;
    GiftTimer* gift = nullptr;
    engine::Button* take = nullptr;
    engine::Button* noThanksButton = nullptr;
    engine::Text* timerText = nullptr;
    std::vector<engine::Transform*> marks;
};

TEST_F(GiftTimerTest, CountdownShowsWholeSecondsRoundedDownAndKeepsTheHours) {
    struct Case {
        float seconds;
        const char* shown;
    };
    // 125.3 drops to 125, which is 2 minutes and 5 seconds; 3725 is 1 hour, 2 minutes and 5
    // seconds. 59.6 must not round up to a minute. Hours appear only when there are some and are
    // not padded, while minutes and seconds keep two digits.
    for (Case c : {Case{125.3f, "02:05"}, Case{3725.0f, "1:02:05"}, Case{59.6f, "00:59"}, Case{0.4f, "00:00"},
                   Case{36000.0f, "10:00:00"}}) {
        EXPECT_EQ(GiftTimer::FormatCountdown(c.seconds), c.shown) << c.seconds;
    }
}

TEST_F(GiftTimerTest, ThePickedMarkIsTheNearestAndTheLaterOneOnATie) {
    giftButton->OnClick().Invoke();
    struct Case {
        float arrowX;
        std::vector<float> marks;
        int score;
    };
    // At 190 the mark at 200 is 10 away and wins 60. At 150 the marks at 100 and 200 are both 50
    // away, and the later gives 60. In the last case 100 and -100 tie around 0, and index 1 wins
    // with 30, so a tie is settled by list order and not by position.
    for (const Case& c : {Case{190.0f, {0, 100, 200, 300}, 60}, Case{150.0f, {0, 100, 200, 300}, 60},
                          Case{-50.0f, {0, 100, 200, 300}, 15}, Case{0.0f, {100, -100, 300, 400}, 30}}) {
        PlaceMarks(c.marks);
        arrow->GetTransform()->SetPosition({c.arrowX, 0.0f, 0.0f});
        ASSERT_NE(wheel->PickClosest(), nullptr);
        EXPECT_EQ(wheel->PickClosest()->Score(), c.score) << c.arrowX;
    }
}

TEST_F(GiftTimerTest, AWheelWithoutMarksPicksNothing) {
    // Held for the whole test, so it covers setting the empty scene data as well as the pick.
    const engine::test::AssertCapture contracts;
    auto* bare = SpawnWith<RewardWheel>("Bare");
    bare->SetSceneData({});
    EXPECT_EQ(bare->PickClosest(), nullptr);
}

TEST_F(GiftTimerTest, AWheelRunWithoutAGiftTakesItsMarkAndClosesAlone) {
    // With no gift to report to, the wheel still closes on a take, but no video is requested and
    // the label stays as it was.
    wheel->Run(nullptr);
    RunFrames(1);
    take->OnClick().Invoke();
    EXPECT_FALSE(wheel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(ads->placements.empty()) << "only the gift asks for the video";
    EXPECT_EQ(Shown(), "GO!");
}

TEST_F(GiftTimerTest, TheWheelHidesNoThanksForTwoSecondsAndTheArrowFreezesUntilTheNextRun) {
    giftButton->OnClick().Invoke();
    EXPECT_TRUE(wheel->GetGameObject()->ActiveSelf());
    engine::GameObject* noThanks = noThanksButton->GetGameObject();
    // 1.9 s and then 0.2 s more bracket the two-second wait from both sides.
    RunSeconds(1.9);
    EXPECT_FALSE(noThanks->ActiveSelf());
    RunSeconds(0.2);
    EXPECT_TRUE(noThanks->ActiveSelf());
    RunSeconds(0.5);
    take->OnClick().Invoke();
    EXPECT_FALSE(wheel->GetGameObject()->ActiveSelf());
    // Read after the take has stopped the arrow; a second of simulated time must then leave it
    // exactly equal.
    const float frozen = arrow->GetTransform()->LocalRotation();
    EXPECT_NE(frozen, 0.0f);
    // An unrewarded video starts no countdown, so the gift button can open the wheel again below.
    ads->Close(false);
    RunSeconds(1.0);
    EXPECT_EQ(arrow->GetTransform()->LocalRotation(), frozen);
    giftButton->OnClick().Invoke();
    EXPECT_FALSE(noThanks->ActiveSelf()) << "hidden again at every run";
    RunSeconds(0.1);
    EXPECT_NE(arrow->GetTransform()->LocalRotation(), frozen);
    // Shown by hand because only 0.1 s of the two-second wait has passed.
    noThanks->SetActive(true);
    noThanksButton->OnClick().Invoke();
    EXPECT_FALSE(wheel->GetGameObject()->ActiveSelf());
    // The single placement comes from the first take; the second run added none.
    EXPECT_EQ(ads->placements.size(), 1u) << "no thanks asks for no video";
}

TEST_F(GiftTimerTest, APaidVideoTurnsTheClawGoldenForTheSecondsWonAndOnePathEndsIt) {
    // The mark at 100 carries 30, hence the 30 seconds checked below.
    TakeScoreAt(100.0f);
    ASSERT_EQ(ads->placements, std::vector<std::string>{"RV_Golden_Claw"});
    RunSeconds(1.0);
    EXPECT_EQ(Shown(), "GO!") << "nothing counts before the video has answered";
    EXPECT_FALSE(claw->IsGolden());

    ads->Close(true);
    EXPECT_TRUE(claw->IsGolden());
    EXPECT_FALSE(giftButton->Interactable());
    EXPECT_EQ(light->LocalScale().x, 1.0f);
    EXPECT_EQ(Shown(), "00:30");
    // 30 - 10.5 leaves 19.5 s, shown as 19 because fractions are dropped.
    RunSeconds(10.5);
    EXPECT_EQ(Shown(), "00:19");

    engine::Time::SetTimeScale(0.0f);
    // A full minute is far more than the 19.5 s left, so a countdown that ignored the time scale
    // would end here.
    RunSeconds(60.0);
    EXPECT_EQ(Shown(), "00:19") << "stopped game time stops the countdown";
    EXPECT_TRUE(claw->IsGolden());
    engine::Time::SetTimeScale(1.0f);

    // Leaves about 0.1 s, and the next 0.2 s step crosses zero. The claw, label, button and light
    // must all change back together.
    RunSeconds(19.4);
    EXPECT_TRUE(claw->IsGolden());
    RunSeconds(0.2);
    EXPECT_FALSE(claw->IsGolden());
    EXPECT_EQ(Shown(), "GO!");
    EXPECT_TRUE(giftButton->Interactable());
    EXPECT_EQ(light->LocalScale().x, 0.0f);
}

TEST_F(GiftTimerTest, AVideoWithoutRewardLeavesTheGiftReadyAtOnce) {
    TakeScoreAt(300.0f);
    ads->Close(false);
    EXPECT_FALSE(claw->IsGolden());
    EXPECT_EQ(Shown(), "GO!");
    EXPECT_TRUE(giftButton->Interactable());
    // The score at 300 is 120 s, so 130 s would outlast a countdown started by mistake.
    RunSeconds(130.0);
    EXPECT_EQ(Shown(), "GO!");
    // Below zero means that no countdown is running; zero itself would not tell this apart from
    // one just ending.
    EXPECT_LT(gift->SecondsLeft(), 0.0f);
}

}  // namespace
}  // namespace Zentrik
