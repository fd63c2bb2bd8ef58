/*
 * Tests the base ads provider, which has no mediation behind it. It reports no ad as available,
 * yet callers still get answers: a requested video closes without a reward, and open and close
 * reports are queued and delivered through events as frames pass. The tests therefore advance
 * frames by hand before reading results.
 */
#include "game/services/AdsProvider.h"

#include "engine/runtime/Time.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class AdsProviderTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        _ads = SpawnWith<AdsProvider>("AdsProvider");
        _ads->Init();
    }
    AdsProvider* _ads = nullptr;
};

TEST_F(AdsProviderTest, WithoutMediationNothingIsEverAvailable) {
    int changes = 0;
    auto watched = _ads->RVAvailabilityChanged.Scoped([&](bool) { ++changes; });
    RunFrames(3);
    EXPECT_TRUE(_ads->IsInitialized());
    EXPECT_FALSE(_ads->RVAvailable());
    EXPECT_FALSE(_ads->InterAvailable());
    EXPECT_TRUE(_ads->IsRVProfitableThenInter());
    EXPECT_EQ(changes, 0);
    EXPECT_FALSE(_ads->ShowInter([] { ADD_FAILURE() << "no interstitial closes"; }));
    _ads->IncreaseInterstitalPattern();
}

TEST_F(AdsProviderTest, RequestedVideoClosesOnTheNextFrameWithoutReward) {
    std::vector<bool> rewards;
    _ads->ShowRV("RV_Revive", [&](bool rewardReceived) { rewards.push_back(rewardReceived); });
    // The answer does not come from inside ShowRV, so a caller can finish its own work first.
    EXPECT_TRUE(rewards.empty());
    RunFrames(1);
    EXPECT_EQ(rewards, std::vector<bool>{false});
}

TEST_F(AdsProviderTest, OpenAndCloseReportsRunOnePerFrameAndRestoreFullSpeed) {
    engine::Time::SetTimeScale(0.0f);  // the tutorial holds time
    std::vector<std::string> order;
    auto opened = _ads->AdsOpened.Scoped([&] { order.push_back("opened"); });
    auto closed = _ads->AdsClosed.Scoped([&] { order.push_back("closed"); });
    _ads->OnAdsOpened("inter");
    _ads->OnAdsClosed("inter");
    _ads->OnAdsOpened("rv");
    _ads->OnAdsClosed("rv");
    // Four reports made before any frame come out one at a time, so the list grows by exactly one
    // per frame.
    for (std::size_t frame = 1; frame <= 4; ++frame) {
        RunFrames(1);
        EXPECT_EQ(order.size(), frame);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"opened", "closed", "opened", "closed"}));
    // A close sets full speed and does not bring back the 0 that was in force before.
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Orvex
