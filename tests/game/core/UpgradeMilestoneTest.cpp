/*
 * Checks which analytics events and attribution tokens a purchase reports, and that a free offer
 * without a reward reports nothing. BuyValue() stores a level one short of the wanted value,
 * builds a controller on it and makes the purchase. The tests then read the results from the log
 * and from the list of tokens. The log is cleared just before each purchase, whereas tokens pile
 * up over a test.
 */
#include "game/core/UpgradeController.h"

#include "GameCoreFixture.h"
#include "UpgradeButtons.h"
#include "game/core/MoneyController.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

using platform::PlayerPrefs;

// Levels bought with plenty of coins, analytics traced in the log.
class UpgradeMilestoneTest : public test::GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        Orvex::ServiceProvider::SceneData services;
        services.analytics = SpawnWith<Orvex::AnalyticsProvider>("AnalyticsProvider");
        services.ads = SpawnWith<Orvex::AdsProvider>("AdsProvider");
        SpawnWith<Orvex::ServiceProvider>("ServiceProvider", services);
        MoneyController::Init();
        MoneyController::AddMoney(1000000000000000000);
    }

    // Buys (or, when `free`, asks a video for) the level of `type` whose value is `value`;
    // value = (level + 1) x step.
    UpgradeController* BuyValue(UpgradeType type, int value, int step, bool free = false) {
        // The level before the purchase is value / step - 2: one off because values start at (0 +
        // 1) x step, and one more for the level about to be bought. For depth 550 that is 550 / 10
        // - 2 = 53, worth 540, and buying level 54 gives 550. The value must be a multiple of the
        // step.
        PlayerPrefs::SetInt(type == UpgradeType::depth ? "DepthUpgrade" : "FishCountUpgrade",
                            value / step - 2);
        UpgradeController::SceneData data;
        data.upgradesButtons = test::UpgradeButtons();
        UpgradeController* controller = SpawnWith<UpgradeController>("Upgrades");
        controller->SetSceneData(std::move(data));
        controller->Init();
        // Drops what Init() and earlier purchases logged, so the counts cover this purchase alone.
        Logged().Clear();
        // With the offer on, IncreaseUpgrade() asks for a video instead of taking coins.
        if (free)
            (type == UpgradeType::depth ? controller->DepthButton() : controller->ToysButton())
                .EnableFreeUpgrade(true);
        controller->IncreaseUpgrade(type);
        return controller;
    }

    // The closing quote is part of the search text, so a longer event name with the same beginning
    // is not counted.
    int Sent(const std::string& event) const {
        return Logged().Count(engine::LogLevel::Debug, "AnalyticsProvider: SendEvent \"" + event + "\"");
    }
};

TEST_F(UpgradeMilestoneTest, DepthMilestonesFollowTheirRanges) {
    // Token and event are independent: 1650 has an event of its own but no token, while 550 and
    // 1600 have a token and share one event name with the depth as a parameter.
    const struct {
        int depth;
        bool token;
        const char* event;  // besides reached_upgrade; null: none
    } cases[] = {{550, true, "reached_depth_id\"\n[depth_id : 550]"},
                 {1600, true, "reached_depth_id\"\n[depth_id : 1600]"},
                 {1620, false, nullptr},
                 {1650, false, "reached_depth_1650\""},
                 {300, true, "reached_depth_300\""},
                 {310, false, nullptr}};
    for (const auto& c : cases) {
        // Earlier cases leave their tokens in the list, so the growth is compared and not the
        // size.
        const size_t before = AttributionTokens().size();
        BuyValue(UpgradeType::depth, c.depth, 10);
        EXPECT_EQ(AttributionTokens().size(), before + (c.token ? 1 : 0)) << c.depth;
        // The name is left open at the end to count every depth event, whatever follows; together
        // with the next check this proves that the expected event was sent and no other.
        EXPECT_EQ(Logged().Count(engine::LogLevel::Debug, "AnalyticsProvider: SendEvent \"reached_depth"),
                  c.event != nullptr ? 1 : 0)
            << c.depth;
        if (c.event != nullptr) {
            EXPECT_EQ(Logged().Count(engine::LogLevel::Debug,
                                     std::string("AnalyticsProvider: SendEvent \"") + c.event),
                      1)
                << c.depth;
        }
        EXPECT_EQ(Logged().Count(engine::LogLevel::Debug,
                                 "SendEvent \"reached_upgrade\"\n[depth : " + std::to_string(c.depth) + "]"),
                  1)
            << c.depth;
    }
}

TEST_F(UpgradeMilestoneTest, ToysReportOnlyTheirTwentiethCatch) {
    BuyValue(UpgradeType::toys, 20, 1);
    EXPECT_EQ(Sent("reached_toys_20"), 1);
    BuyValue(UpgradeType::toys, 21, 1);
    // Passing 20 is not enough: the event belongs to the purchase that reaches exactly 20.
    EXPECT_EQ(Sent("reached_toys_20"), 0);
    EXPECT_EQ(Sent("reached_upgrade"), 1);
}

TEST_F(UpgradeMilestoneTest, AFreeOfferWithoutARewardChangesNothing) {
    const int64_t balance = MoneyController::Money().Value();
    UpgradeController* upgrades = BuyValue(UpgradeType::depth, 550, 10, true);
    // Gives the video request time to report its outcome.
    RunFrames(2);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "OnRVFreeDepth: Reward was not received!"), 1);
    // Still the value of level 53. The offer stays on and no coins are taken, so the player can
    // try again.
    EXPECT_EQ(upgrades->DepthUpgrade().Value(), 540);
    EXPECT_TRUE(upgrades->DepthButton().FreeUpgrade);
    EXPECT_EQ(MoneyController::Money().Value(), balance);
    EXPECT_EQ(Sent("reached_upgrade"), 0);
    EXPECT_TRUE(AttributionTokens().empty());
}

}  // namespace
}  // namespace Zentrik
