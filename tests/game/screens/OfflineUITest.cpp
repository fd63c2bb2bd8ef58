/*
 * Shows the offline earnings screen with a set number of coins, presses its buttons and follows
 * the money, the ads and the current screen group. A multiplied offer clears the coins and leaves
 * the screen at the press, but pays only once `ads->Close` answers; a plain claim pays without a
 * video. `ShowWith` sets the offer chance and the coins before the screen appears, and balances
 * are compared with a value read just before the press.
 */
#include "game/screens/OfflineUI.h"

#include "ScreensFixture.h"
#include "ScriptedAds.h"
#include "engine/runtime/Random.h"
#include "engine/widgets/CanvasGroup.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/UIController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/DailyBonus.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class OfflineUITest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        BuildScreens();
        main = screens.main;
        offline = screens.offline;
        // The widget pointers are taken once and stay good for the whole test, since `BuildWith`
        // changes nothing but the chance.
        const OfflineUI::SceneData& offer = offline->GetSceneData();
        group = offer.offlineGroup;
        money = offer.moneyText;
        claim = offer.claimCoins;
        twice = offer.doubleCoins;
        thrice = offer.tripleCoins;
        BuildWith(50.0f);
        controller = screens.ui;
        controller->Init();

        const ScriptedServices services = InstallScriptedServices();
        ads = services.ads;
        analytics = services.analytics;
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::SetSeed(3);
    }

    // The tests use the two ends of the range to force an offer: 100 shows the double button and 0
    // the triple one.
    void BuildWith(float tripleShowChance) {
        OfflineUI::SceneData data = offline->GetSceneData();
        data.tripleShowChance = tripleShowChance;
        offline->SetSceneData(data);
    }
    // Shown with `coins` to claim and faded in.
    void ShowWith(float tripleShowChance, int64_t coins) {
        BuildWith(tripleShowChance);
        RunFrames(1);
        // The coins are set before `Show`, so the screen opens with the amount to be claimed; 0.2
        // s then covers the fade.
        MoneyController::SetOfflineMoney(coins);
        offline->Show();
        RunSeconds(0.2);
    }
    // The double and the triple offer share one place.
    void PressOffer() { TapOn(twice); }
    void PressClaim() { TapOn(claim); }
    int64_t Balance() const { return MoneyController::Money().Value(); }
    // Needs full opacity as well as an active object, so a screen still fading does not count as
    // showing.
    bool Showing() const { return offline->GetGameObject()->ActiveSelf() && group->Alpha() == 1.0f; }

    MainUI* main = nullptr;
    OfflineUI* offline = nullptr;
    UIController* controller = nullptr;
    engine::CanvasGroup* group = nullptr;
    engine::Text* money = nullptr;
    engine::Button* claim = nullptr;
    engine::Button* twice = nullptr;
    engine::Button* thrice = nullptr;
    Orvex::AnalyticsProvider* analytics = nullptr;
    test::ScriptedAds* ads = nullptr;
};

TEST_F(OfflineUITest, ShowBeforeInitializeDoesNothing) {
    engine::GameObject* object = ScreenObject("LateOfflineUI");
    auto* late = object->AddComponent<OfflineUI>();
    // Shares its widgets with the fixture's screen but is never initialized, so a `Show` that did
    // anything would be seen on the buttons or the group.
    late->SetSceneData(offline->GetSceneData());
    MoneyController::SetOfflineMoney(600);
    late->Show();
    RunSeconds(0.2);
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_FALSE(twice->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(thrice->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

TEST_F(OfflineUITest, AMultipliedClaimClearsTheCoinsAtThePressAndPaysWhenTheVideoCloses) {
    // With 600 coins a rewarded video pays 2 x 600 = 1200 or 3 x 600 = 1800. A video cut short
    // still pays the plain 600, so the player does not lose the coins cleared at the press.
    const struct {
        float tripleShowChance;
        bool rewarded;
        const char* placement;
        int64_t paid;
    } cases[] = {
        {100.0f, true, "RV_Offline_Double", 1200},
        {0.0f, true, "RV_Tripple_Offline_Coins", 1800},
        {100.0f, false, "RV_Offline_Double", 600},
        {0.0f, false, "RV_Tripple_Offline_Coins", 600},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.placement + std::string(c.rewarded ? " rewarded" : " cut short"));
        // All four cases run in one fixture, so the placements and the log must be emptied for the
        // counts below to concern a single case.
        ads->placements.clear();
        Logged().Clear();
        ShowWith(c.tripleShowChance, 600);
        ASSERT_TRUE(Showing());
        EXPECT_EQ(money->GetText(), "$600");
        EXPECT_EQ(twice->GetGameObject()->ActiveSelf(), c.tripleShowChance == 100.0f);
        EXPECT_EQ(thrice->GetGameObject()->ActiveSelf(), c.tripleShowChance == 0.0f);
        EXPECT_TRUE(claim->GetGameObject()->ActiveSelf());

        // Read anew in each case, because the earlier payments stay in the balance.
        const int64_t before = Balance();
        PressOffer();
        RunFrames(1);
        EXPECT_EQ(ads->placements, std::vector<std::string>{c.placement});
        EXPECT_EQ(MoneyController::OfflineMoney(), 0);
        EXPECT_EQ(controller->CurrentGroup(), main);
        // The coins are gone and the main screen is current, yet nothing has been paid: the amount
        // is pending until the video closes.
        EXPECT_EQ(Balance(), before);
        RunSeconds(0.2);
        EXPECT_FALSE(offline->GetGameObject()->ActiveSelf());

        ASSERT_TRUE(ads->VideoPlaying());
        ads->Close(c.rewarded);
        EXPECT_EQ(Balance(), before + c.paid);
        // The event is logged only for a rewarded video, and the warning only for one cut short,
        // so each case must show exactly one of the two.
        EXPECT_EQ(Logged().Contains(std::string("SendEvent \"watched_rv\"\n[rv_name : ") + c.placement + "]"),
                  c.rewarded);
        EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "Reward was not received!"), c.rewarded ? 0 : 1);
    }
}

TEST_F(OfflineUITest, WithNoVideoAvailableTheOfferIsIgnoredAndThePlainClaimStillPays) {
    ads->videoReady = false;
    ShowWith(100.0f, 600);
    const int64_t before = Balance();
    PressOffer();
    // Longer than the fade, so a screen that had begun to close would be gone by the checks.
    RunSeconds(0.5);
    EXPECT_TRUE(ads->placements.empty());
    EXPECT_EQ(MoneyController::OfflineMoney(), 600);
    EXPECT_TRUE(Showing());
    EXPECT_EQ(controller->CurrentGroup(), offline);

    PressClaim();
    RunSeconds(0.5);
    // The refused offer left the 600 coins untouched, and the plain claim pays them once without a
    // multiplier.
    EXPECT_EQ(Balance(), before + 600);
    EXPECT_EQ(MoneyController::OfflineMoney(), 0);
    EXPECT_FALSE(offline->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(main->GetGameObject()->ActiveSelf());
}

TEST_F(OfflineUITest, PressesWhileTheScreenFadesOutAreIgnored) {
    ShowWith(100.0f, 600);
    const int64_t before = Balance();
    PressOffer();
    // One frame is enough to start the fade but not to finish it, which leaves the buttons on an
    // active screen for the next presses.
    RunFrames(1);
    ASSERT_TRUE(offline->GetGameObject()->ActiveSelf());  // still fading
    PressOffer();
    PressClaim();
    RunFrames(1);
    EXPECT_EQ(ads->placements.size(), 1u);
    ads->Close(true);
    // 1200 is the first offer alone; had the later claim counted too, the balance would be higher.
    EXPECT_EQ(Balance(), before + 1200);
}

// The launch shows the daily bonus over the offline earnings: continuing from it must lead to the
// coins earned away, not past them.
TEST_F(OfflineUITest, ContinuingFromTheDailyBonusReturnsToCoinsStillToBeClaimed) {
    core->SetSceneData({.toys = toys, .ui = controller, .dailyBonus = SpawnWith<DailyBonus>("DailyBonus")});
    DailyBonusUI* bonus = controller->DailyBonusUI();
    Orvex::StorageModule::SetValue<int>("ConsecutiveDays", 2);
    // At a chance of 50 either offer may appear, which does not matter here because only the plain
    // claim is pressed.
    ShowWith(50.0f, 1200);
    bonus->Show();
    RunSeconds(1.2);
    ASSERT_EQ(controller->CurrentGroup(), bonus);

    bonus->ContinueToGame();
    RunSeconds(0.2);
    EXPECT_EQ(controller->CurrentGroup(), offline);
    EXPECT_TRUE(Showing());
    // This label writes 1200 out in full, unlike the main balance label, which shortens 1500 to
    // `$1.5K`.
    EXPECT_EQ(money->GetText(), "$1200");
    const int64_t before = Balance();
    PressClaim();
    EXPECT_EQ(Balance(), before + 1200);

    // The claim has emptied the offline coins, so the same way out of the bonus must now lead to
    // the main screen. The group is checked without running a frame, as it changes at the call
    // itself.
    bonus->Show();
    RunSeconds(1.2);
    bonus->ContinueToGame();
    EXPECT_EQ(controller->CurrentGroup(), main) << "nothing left to claim";
}

}  // namespace
}  // namespace Zentrik
