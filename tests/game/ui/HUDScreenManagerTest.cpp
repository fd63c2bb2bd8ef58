/*
 * Checks how HUD screens, which are sets of UI groups, are registered, switched, toggled and
 * dropped. Screens are looked up by their class, and a switch compares the groups of both screens:
 * shared ones stay up, the others are hidden or shown. A group can also be attached to the active
 * screen without belonging to it, through the groups manager. Both managers are reached through a
 * static Instance, so the fixture hides the active screen before its panels go away. Hide counts
 * and recorded hook calls show whether a group was really left alone.
 */
#include "game/ui/HUDScreenManager.h"
#include "game/ui/HUDUIGroupsManager.h"
#include "tests/game/ui/UITestGroups.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

namespace Orvex::UI::Core::test {
namespace {

class PlayScreen : public HUDScreenBase<> {
public:
    using HUDScreenBase::HUDScreenBase;
};
class PauseScreen : public HUDScreenBase<> {
public:
    using HUDScreenBase::HUDScreenBase;
};
// A screen with a properties class; the two above use the default.
class ShopScreen : public HUDScreenBase<CountProps> {
public:
    using HUDScreenBase::HUDScreenBase;
};

// Play = score + coins, pause = score + pause menu: the score is shared.
class HUDScreenManagerTest : public UIFrameworkFixture {
protected:
    void SetUp() override {
        UIFrameworkFixture::SetUp();
        score = MakePanel<ScoreGroup>("Score");
        coins = MakePanel<CoinsGroup>("Coins");
        pause = MakePanel<PauseGroup>("Pause");
        play = std::make_shared<PlayScreen>(std::vector<IHUDUIGroup*>{score, coins});
        paused = std::make_shared<PauseScreen>(std::vector<IHUDUIGroup*>{score, pause});
        // Counting starts before any screen is shown, so hides[score] staying at 0 proves that no
        // switch ever hid the shared group.
        for (IUIGroup* group : std::initializer_list<IUIGroup*>{score, coins, pause}) {
            group->GroupHidden().Subscribe([this, group] { ++hides[group]; });
        }
    }
    void TearDown() override {
        // Has to come before the base teardown, while the groups of the active screen still exist.
        Screens().HideActiveScreen();
        UIFrameworkFixture::TearDown();
    }

    static HUDScreenManager& Screens() { return HUDScreenManager::Instance(); }
    // Counts "BeforeShow" entries, which a group records once for each show it accepts.
    static int Shows(const std::vector<std::string>& calls) {
        return static_cast<int>(std::ranges::count(calls, "BeforeShow"));
    }

    ScoreGroup* score = nullptr;
    CoinsGroup* coins = nullptr;
    PauseGroup* pause = nullptr;
    std::shared_ptr<PlayScreen> play;
    std::shared_ptr<PauseScreen> paused;
    std::map<IUIGroup*, int> hides;
};

TEST_F(HUDScreenManagerTest, SwitchingScreensKeepsSharedGroupsUpAndHidesTheRest) {
    Screens().RegisterHUDScreens({play, paused});
    struct Case {
        const char* step;
        bool toPause;
        bool scoreUp, coinsUp, pauseUp;
    };
    // Each row follows from the one before. "pause again" shows the screen that is already active
    // and must change nothing.
    for (const Case& c :
         {Case{"play", false, true, true, false}, Case{"pause", true, true, false, true},
          Case{"pause again", true, true, false, true}, Case{"back to play", false, true, true, false}}) {
        SCOPED_TRACE(c.step);
        // The two calls return unrelated pointer types, so one side is cast to the common base to
        // give the conditional expression a type.
        HUDScreenBase<>* shown = c.toPause
                                     ? static_cast<HUDScreenBase<>*>(Screens().ShowScreen<PauseScreen>())
                                     : Screens().ShowScreen<PlayScreen>();
        Settle();
        EXPECT_EQ(Screens().ActiveScreen(), shown);
        EXPECT_EQ(score->Visible(), c.scoreUp);
        EXPECT_EQ(coins->Visible(), c.coinsUp);
        EXPECT_EQ(pause->Visible(), c.pauseUp);
    }
    EXPECT_EQ(Shows(score->calls), 1) << "the shared score was never shown anew";
    EXPECT_EQ(hides[score], 0);
    // Coins are hidden once, on the switch to pause, and the pause menu once, on the way back. The
    // repeated pause adds nothing to either count.
    EXPECT_EQ(hides[coins], 1);
    EXPECT_EQ(hides[pause], 1);
}

TEST_F(HUDScreenManagerTest, ToggleTwiceShowsThenHidesEverythingAndLeavesNoActiveScreen) {
    Screens().RegisterHUDScreen<PlayScreen>(play);
    EXPECT_EQ(Screens().ToggleScreen<PlayScreen>(), play.get());
    Settle();
    EXPECT_TRUE(score->Visible() && coins->Visible());
    // The return value tells the two outcomes apart: the screen when it was shown, null when it
    // was hidden.
    EXPECT_EQ(Screens().ToggleScreen<PlayScreen>(), nullptr);
    Settle();
    EXPECT_FALSE(score->Visible() || coins->Visible());
    EXPECT_EQ(Screens().ActiveScreen(), nullptr);
}

TEST_F(HUDScreenManagerTest, AttachedGroupGoesWithItsScreenButNotWithASwitch) {
    Screens().RegisterHUDScreens({play, paused});
    BannerGroup* banner = MakePanel<BannerGroup>("Banner");
    HUDUIGroupsManager::Instance().RegisterGroup(banner);
    Screens().ShowScreen<PlayScreen>();

    // The last argument attaches the banner to the active screen, so hiding that screen below
    // takes the banner with it.
    ASSERT_EQ(
        HUDUIGroupsManager::Instance().ShowHudUIGroup<BannerGroup>(std::make_shared<CountProps>(4), true),
        banner);
    EXPECT_EQ(banner->count, 4);
    Screens().HideActiveScreen();
    Settle();
    EXPECT_FALSE(banner->Visible());

    Screens().ShowScreen<PlayScreen>();
    HUDUIGroupsManager::Instance().ShowHudUIGroup<BannerGroup>(nullptr, true);
    // A switch leaves the banner visible but ends its attachment. That is why hiding the pause
    // screen below does not remove it and it has to be hidden by hand.
    Screens().ShowScreen<PauseScreen>();
    Settle();
    EXPECT_TRUE(banner->Visible());
    Screens().HideActiveScreen();
    Settle();
    EXPECT_TRUE(banner->Visible());
    HUDUIGroupsManager::Instance().HideHudUIGroup<BannerGroup>();
    Settle();
    EXPECT_FALSE(banner->Visible());
}

TEST_F(HUDScreenManagerTest, RegistrationInitialisesTheGroupsAndRefusesADuplicateBeforeChangingAnything) {
    ASSERT_TRUE(Screens().RegisterHUDScreen<PlayScreen>(play, true));
    EXPECT_EQ(Screens().ActiveScreen(), play.get());
    EXPECT_TRUE(score->Initialized() && score->Visible());

    // The key is the class given as the template argument, so a different screen object under
    // PlayScreen is still a duplicate.
    EXPECT_FALSE(Screens().RegisterHUDScreen<PlayScreen>(paused, false));
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "is already registered"), 1);
    // The pause group was not initialised, so the refusal came before the groups were touched. The
    // same object can then be registered under its own class.
    EXPECT_FALSE(pause->Initialized());
    EXPECT_EQ(Screens().ActiveScreen(), play.get());

    ASSERT_TRUE(Screens().RegisterHUDScreen<PauseScreen>(paused, false));
    EXPECT_TRUE(pause->Initialized());
    EXPECT_FALSE(pause->Visible());
    EXPECT_EQ(Screens().ShowScreen<ShopScreen>(), nullptr);
    EXPECT_TRUE(Logged().Contains(
        "Screen Orvex::UI::Core::test::(anonymous namespace)::ShopScreen was not registered"));
}

TEST_F(HUDScreenManagerTest, ScreenWhoseGroupsAreDestroyedDropsOutWithTheGroupsAttachedToIt) {
    BannerGroup* banner = MakePanel<BannerGroup>("Banner");
    HUDUIGroupsManager::Instance().RegisterGroup(banner);
    Screens().RegisterHUDScreens({play, paused});
    Screens().ShowScreen<PlayScreen>();
    HUDUIGroupsManager::Instance().ShowHudUIGroup<BannerGroup>(nullptr, true);
    ASSERT_EQ(Screens().AttachedUIGroups().size(), 1u);

    engine::Object::Destroy(score->GetGameObject());
    engine::Object::Destroy(coins->GetGameObject());
    // Destroyed objects are gone after a frame; the clean-up call below relies on that to find
    // screens without living groups.
    RunFrames(1);
    Screens().UnregisterRemovedScreens();
    EXPECT_EQ(Screens().ActiveScreen(), nullptr);
    EXPECT_TRUE(Screens().AttachedUIGroups().empty());
    EXPECT_EQ(Screens().ShowScreen<PlayScreen>(), nullptr);
    // The pause screen has lost the shared score but still has its own menu, so one living group
    // is enough to keep a screen registered.
    EXPECT_EQ(Screens().ShowScreen<PauseScreen>(), paused.get()) << "the pause menu still lives";
}

TEST_F(HUDScreenManagerTest, ScreenPropertiesGoToTheGroupOfTheirClass) {
    BannerGroup* banner = MakePanel<BannerGroup>("Banner");
    auto shop = std::make_shared<ShopScreen>(std::vector<IHUDUIGroup*>{score, banner});
    Screens().RegisterHUDScreen<ShopScreen>(shop);
    // The score group belongs to the screen too, but the properties go to the banner, which takes
    // CountProps. Updating them does not show the group.
    shop->UpdateProperties(CountProps(9));
    EXPECT_EQ(banner->count, 9);
    EXPECT_FALSE(banner->Visible());
}

}  // namespace
}  // namespace Orvex::UI::Core::test
