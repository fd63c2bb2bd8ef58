/*
 * Exercises UpgradeController together with stored preferences, coins and a shaft of blocks.
 * Levels go into PlayerPrefs first; Make() then builds a controller, hands it its scene data and
 * calls Init(), which reads them. Purchases go through IncreaseUpgrade(), which takes the price,
 * stores the level and, for depth, appends blocks. The offline tests place the "last_session_time"
 * mark relative to the clock and call InvalidateOfflineEarnings() to turn the time away into an
 * offer. Preferences, money and the clock are reached through static calls, so each test must set
 * them before the step that reads them.
 */
#include "game/core/UpgradeController.h"

#include "BlockParts.h"
#include "PrefsFixture.h"
#include "UpgradeButtons.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Prefab.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Text.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/core/Times.h"
#include "game/core/ToyController.h"

#include <gtest/gtest.h>

#include <chrono>

namespace Zentrik {
namespace {

using platform::PlayerPrefs;

class UpgradeControllerTest : public test::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        // A set clock lets the tests compare stored marks with the current time tick for tick.
        engine::Clock::SetStartUtc(std::chrono::sys_days(std::chrono::year{2026} / 12 / 22));
        session = SpawnWith<SessionController>("SessionController");
        session->SetCurrentSessionState(SessionController::SessionState::Running);
        MoneyController::Init();
        // The offer is held statically, so it is set to zero here to give each test a known start.
        MoneyController::SetOfflineMoney(0);
    }

    // A plain block: no toys, no decorations.
    static BackgroundBlock* PlainBlock(engine::Transform* parent) {
        engine::GameObject* object = engine::GameObject::Create("Block", parent);
        auto* block = object->AddComponent<BackgroundBlock>();
        block->SetSceneData(test::BlockParts(object));
        return block;
    }

    // A shaft of one block that appends plain blocks below it.
    BlockController* MakeShaft() {
        BlockController* shaft = SpawnWith<BlockController>("Blocks");
        BlockController::SceneData data;
        data.blocks = {PlainBlock(shaft->GetTransform())};
        // The prefab is a function that makes a fresh block under the parent it is given, so
        // appended blocks have the same parts as the first one.
        data.blockPrefab = engine::Prefab(
            "Block", [](engine::Transform* parent) { return PlainBlock(parent)->GetGameObject(); });
        data.toyController = SpawnWith<ToyController>("ToyController");
        data.blockEnableStep = 5;
        shaft->SetSceneData(std::move(data));
        return shaft;
    }

    // A controller with one button per upgrade (depth, toys, offline), initialised.
    UpgradeController* Make(BlockController* shaft = nullptr) {
        UpgradeController::SceneData data;
        data.blocks = shaft;
        data.upgradesButtons = test::UpgradeButtons();
        UpgradeController* controller = SpawnWith<UpgradeController>("UpgradeController");
        // Scene data must be in place before Init(), which fills in the buttons and, when there is
        // a shaft, appends the blocks for the stored depth level. Preferences a test wants read
        // must therefore be written before Make() is called.
        controller->SetSceneData(std::move(data));
        controller->Init();
        return controller;
    }

    // "last_session_time" that many minutes ago.
    static void LastCheckMinutesAgo(double minutes) {
        // The mark is stored as a tick count in text. Negative minutes put it ahead of the clock:
        // -60 gives a mark one hour in the future.
        const engine::DateTime last = Times::current().AddSeconds(-minutes * 60.0);
        PlayerPrefs::SetString("last_session_time", std::to_string(last.Ticks()));
    }

    SessionController* session = nullptr;
};

TEST_F(UpgradeControllerTest, StoredLevelsStartAtOne) {
    UpgradeController* upgrades = Make();
    // A value is (level + 1) x step, so level 1 gives 2 x 10 = 20 for depth, 2 x 1 = 2 for toys
    // and 2 x 2 = 4 for offline earnings. The offline value is coins per minute, hence the
    // division by 60 below.
    EXPECT_EQ(upgrades->DepthUpgrade().Value(), 20);
    EXPECT_EQ(upgrades->ToyCountUpgrade().Value(), 2);
    EXPECT_EQ(upgrades->OfflineEarningUpgrade().Value(), 4);
    EXPECT_FLOAT_EQ(upgrades->OfflineEarningsPerSecond(), 4.0f / 60.0f);
    EXPECT_EQ(upgrades->DepthButton().Price->GetText(), "$100");
    EXPECT_EQ(upgrades->DepthButton().Value->GetText(), "20 m");
}

TEST_F(UpgradeControllerTest, AButtonNeedsMoreThanThePrice) {
    PlayerPrefs::SetString("Money", "100");
    MoneyController::Init();
    UpgradeController* upgrades = Make();
    // The balance equals the price of 100, which is not enough; one more coin enables the button,
    // and the controller picks that up without a frame being run.
    EXPECT_FALSE(upgrades->DepthButton().Button->Interactable());
    MoneyController::AddMoney(1);
    EXPECT_TRUE(upgrades->DepthButton().Button->Interactable());
}

TEST_F(UpgradeControllerTest, BuyingALevelTakesThePriceAndStoresTheLevel) {
    PlayerPrefs::SetString("Money", "1000");
    MoneyController::Init();
    UpgradeController* upgrades = Make();
    upgrades->IncreaseUpgrade(UpgradeType::offline);
    // Level 1 costs 100, so 1000 - 100 = 900 remain. At level 2 the next price is 117 and the rate
    // is 3 x 2 = 6 coins a minute.
    EXPECT_EQ(MoneyController::Money().Value(), 900);
    EXPECT_EQ(PlayerPrefs::GetInt("OfflineEarningUpgrade"), 2);
    EXPECT_EQ(upgrades->OfflineButton().Price->GetText(), "$117");
    EXPECT_FLOAT_EQ(upgrades->OfflineEarningsPerSecond(), 6.0f / 60.0f);
}

TEST_F(UpgradeControllerTest, TheLastLevelShowsMaxAndCannotBePressed) {
    // The toy level is stored under "FishCountUpgrade", and 999 is the last level.
    PlayerPrefs::SetInt("FishCountUpgrade", 999);
    MoneyController::AddMoney(9223372036844775807);
    UpgradeController* upgrades = Make();
    EXPECT_EQ(upgrades->ToysButton().Price->GetText(), "MAX");
    EXPECT_FALSE(upgrades->ToysButton().Button->Interactable());
    const int64_t balance = MoneyController::Money().Value();
    // Called directly, past the disabled button: the controller itself must refuse, leaving both
    // level and balance as they were.
    upgrades->IncreaseUpgrade(UpgradeType::toys);
    EXPECT_EQ(upgrades->ToyCountUpgrade().Level, 999);
    EXPECT_EQ(MoneyController::Money().Value(), balance);
}

TEST_F(UpgradeControllerTest, ADamagedStoredLevelIsClampedAndLogged) {
    PlayerPrefs::SetInt("DepthUpgrade", -4);
    UpgradeController* upgrades = Make();
    // A negative level is clamped to 0, the lowest entry, and not reset to 1, the level used when
    // nothing is stored.
    EXPECT_EQ(upgrades->DepthUpgrade().Level, 0);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "outside 0..999"), 1);
}

TEST_F(UpgradeControllerTest, TheStartAppendsTheBlocksTheStoredDepthLevelNeeds) {
    const struct {
        int level;
        size_t appended;
    } cases[] = {{1, 0}, {2, 10}, {3, 25}, {10, 95}, {2147483647, 9985}};  // a huge one counts as 999
    // The listed counts from level 3 on equal 10 x level - 5, for example 10 x 10 - 5 = 95 and 10
    // x 999 - 5 = 9985; level 2 gives 10. A new shaft is made for each case because Init() appends
    // to the one it is given.
    for (const auto& c : cases) {
        PlayerPrefs::SetInt("DepthUpgrade", c.level);
        BlockController* shaft = MakeShaft();
        Make(shaft);
        // The extra 1 is the block the shaft starts with.
        EXPECT_EQ(shaft->BlockCount(), 1 + c.appended) << c.level;
    }
}

TEST_F(UpgradeControllerTest, EachBoughtDepthLevelFromTwoOnAppendsBlocks) {
    PlayerPrefs::SetString("Money", "1000000");
    MoneyController::Init();
    BlockController* shaft = MakeShaft();
    UpgradeController* upgrades = Make(shaft);
    upgrades->IncreaseUpgrade(UpgradeType::depth);
    // Going from level 1 to 2 appends 10 blocks to the first one; the toy purchase below must
    // leave the shaft alone.
    EXPECT_EQ(shaft->BlockCount(), 11u);
    upgrades->IncreaseUpgrade(UpgradeType::toys);
    EXPECT_EQ(shaft->BlockCount(), 11u);
    upgrades->IncreaseUpgrade(UpgradeType::depth);
    // Each of these two purchases adds 10, so buying up to level 3 gives 21 blocks, while a start
    // at stored level 3 gives 26.
    EXPECT_EQ(shaft->BlockCount(), 21u);
}

TEST_F(UpgradeControllerTest, DepthTokensCoverTheirSixtyTwoDepths) {
    UpgradeController* upgrades = Make();
    // The exact size makes an added or lost entry fail here. The second loop samples depths
    // without a token, such as 4100, which lies just past 4000.
    EXPECT_EQ(upgrades->depthTokens.size(), 62u);
    for (int depth : {50, 950, 1000, 3900, 4000, 9500, 10000})
        EXPECT_EQ(upgrades->depthTokens.count(depth), 1u) << depth;
    for (int depth : {40, 975, 4100, 9750}) EXPECT_EQ(upgrades->depthTokens.count(depth), 0u) << depth;
}

TEST_F(UpgradeControllerTest, OfflineEarningsAreTheRateTimesTheTimeSinceTheLastMark) {
    const struct {
        double minutes;
        int64_t offered;  // 0: nothing offered
    } cases[] = {{26, 104}, {25, 0}, {30, 120}, {13 * 60, 3000}, {0, 0}, {-60, 0}};
    UpgradeController* upgrades = Make();
    for (const auto& c : cases) {
        // Cleared before each case, so that a case without an offer reads 0 and not the previous
        // case's amount.
        MoneyController::SetOfflineMoney(0);
        LastCheckMinutesAgo(c.minutes);
        upgrades->InvalidateOfflineEarnings();
        EXPECT_EQ(MoneyController::OfflineMoney(), c.offered) << c.minutes;
        // A mark ahead of the clock stays where it is.
        const engine::DateTime mark = Times::current().AddSeconds(-std::min(c.minutes, 0.0) * 60.0);
        // For zero or positive minutes the expected mark is the current time, since the check
        // moves it there; for -60 it stays 3600 s ahead.
        EXPECT_EQ(PlayerPrefs::GetString("last_session_time"), std::to_string(mark.Ticks())) << c.minutes;
    }
}

TEST_F(UpgradeControllerTest, AClockSetBackNeverMovesTheMarkBackSoTheNextRunPaysOnlyItsTimeAway) {
    UpgradeController* upgrades = Make();
    const engine::DateTime normal = Times::current();
    LastCheckMinutesAgo(0);
    engine::Clock::SetStartUtc(engine::DateTime(1970, 1, 1).ToTimePoint());
    upgrades->InvalidateOfflineEarnings();
    // Quitting is tried after the check as well, so neither path may replace the later mark with
    // the set-back time.
    upgrades->OnApplicationQuit();
    EXPECT_EQ(MoneyController::OfflineMoney(), 0);
    EXPECT_EQ(PlayerPrefs::GetString("last_session_time"), std::to_string(normal.Ticks()));

    // Back to the real time an hour later: an hour's earnings, not the 3,000 maximum.
    engine::Clock::SetStartUtc(normal.AddSeconds(3600).ToTimePoint());
    upgrades->InvalidateOfflineEarnings();
    // 60 minutes x 4 coins = 240, counted from the mark that was kept.
    EXPECT_EQ(MoneyController::OfflineMoney(), 240);
}

TEST_F(UpgradeControllerTest, TheOfflineAmountIsStoredAsText) {
    UpgradeController* upgrades = Make();
    LastCheckMinutesAgo(26);
    upgrades->InvalidateOfflineEarnings();
    // 26 minutes x 4 coins, written as a decimal string and not as an integer preference.
    EXPECT_EQ(PlayerPrefs::GetString("offline_amount"), "104");
    // Nothing carries over: the next check counts only the time since this one.
    LastCheckMinutesAgo(1);
    upgrades->InvalidateOfflineEarnings();
    // The amount is stored even for a single minute, although the table above offers nothing for
    // as long as 25.
    EXPECT_EQ(PlayerPrefs::GetString("offline_amount"), "4");
    // A mark ahead of the clock is no time away, not a debt.
    LastCheckMinutesAgo(-10);
    upgrades->InvalidateOfflineEarnings();
    EXPECT_EQ(PlayerPrefs::GetString("offline_amount"), "0");
}

TEST_F(UpgradeControllerTest, ADamagedMarkCountsFromNow) {
    UpgradeController* upgrades = Make();
    // One mark is not a number at all; the other two are the ends of the 64-bit range, which parse
    // as numbers but are no usable time.
    for (const char* mark : {"yesterday", "-9223372036854775808", "9223372036854775807"}) {
        PlayerPrefs::SetString("last_session_time", mark);
        upgrades->InvalidateOfflineEarnings();
        EXPECT_EQ(MoneyController::OfflineMoney(), 0) << mark;
        // The warning quotes the mark, so each one is counted separately although the log is not
        // cleared between rounds.
        EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, std::string("\"") + mark + "\", not a time"), 1);
        EXPECT_EQ(PlayerPrefs::GetString("last_session_time"), std::to_string(Times::current().Ticks()));
    }
}

TEST_F(UpgradeControllerTest, PauseChecksOnlyOnceInitialised) {
    UpgradeController* upgrades = SpawnWith<UpgradeController>("Uninitialised");
    LastCheckMinutesAgo(60);
    // An hour is waiting to be paid, but without Init() the pause must not run the check.
    upgrades->OnApplicationPause(true);
    EXPECT_EQ(MoneyController::OfflineMoney(), 0);
    upgrades = Make();
    // Neither Init() nor the return from a pause makes an offer; going into a pause does. The 240
    // at the end also shows that the mark was still an hour old by then.
    upgrades->OnApplicationPause(false);
    EXPECT_EQ(MoneyController::OfflineMoney(), 0);
    upgrades->OnApplicationPause(true);
    EXPECT_EQ(MoneyController::OfflineMoney(), 240);
}

}  // namespace
}  // namespace Zentrik
