/*
 * Checks when the connectivity checker announces a change, how the retry delay grows, and that the
 * played-days streak is reported once a day. The checker tests run a real checker against a chosen
 * network mode. The streak test has no checker and raises the availability event by hand.
 */
#include "game/services/AnalyticsProvider.h"
#include "game/services/BackoffTimer.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/InternetChecker.h"
#include "game/services/PlayedDaysCounter.h"
#include "game/services/ServiceProvider.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

class InternetCheckerTest : public test::ServicesFixture {
protected:
    // Subscribes before the checker exists, so a verdict announced during Init is caught too. The
    // scoped subscription ends with this call, as does the local vector its lambda refers to.
    std::vector<bool> Announced(platform::NetworkMode first, double seconds) {
        std::vector<bool> announced;
        auto watched =
            InternetChecker::InternetAvailabilityChanged.Scoped([&](bool v) { announced.push_back(v); });
        platform::Network::SetMode(first);
        SpawnWith<InternetChecker>("InternetChecker")->Init();
        RunSeconds(seconds);
        return announced;
    }
};

TEST_F(InternetCheckerTest, FirstVerdictOfTrueAnnouncesNothing) {
    EXPECT_TRUE(Announced(platform::NetworkMode::Online, 5.0).empty());
    EXPECT_TRUE(InternetChecker::InternetAvailable());
}

TEST_F(InternetCheckerTest, UnreachableNetworkGivesFalseAtOnceAndAnnouncesItOnce) {
    // Five seconds cover more than one check, but repeating the same verdict is not announced.
    EXPECT_EQ(Announced(platform::NetworkMode::Offline, 5.0), std::vector<bool>{false});
    EXPECT_FALSE(InternetChecker::InternetAvailable());
}

TEST(BackoffTimerTest, GrowsFromZeroToItsCapAndRestartsAfterReset) {
    BackoffTimer timer(2, 2, 60);
    std::vector<float> delays;
    for (int i = 0; i < 8; ++i) delays.push_back(timer.GetSecondsAndIncrease());
    // The delay doubles from 2, and 64 is cut to the cap of 60.
    EXPECT_EQ(delays, (std::vector<float>{0, 2, 4, 8, 16, 32, 60, 60}));
    timer.Reset();
    // Only a new timer gives 0 first; after Reset the sequence starts at 2.
    EXPECT_EQ(timer.GetSecondsAndIncrease(), 2);
    EXPECT_EQ(timer.GetSecondsAndIncrease(), 4);
}

class PlayedDaysCounterTest : public test::ServicesFixture {};

TEST_F(PlayedDaysCounterTest, ReconnectingOnOneDayReportsTheStreakOnce) {
    engine::GameObject* services = Spawn("ServiceProvider");
    auto* firebase = services->AddComponent<BaseFirebaseInitializer>();
    firebase->ForceSetInitialized();
    ServiceProvider::SceneData data;
    data.firebaseInitializer = firebase;
    data.analytics = services->AddComponent<AnalyticsProvider>();
    data.utilizePreloaderScene = false;
    services->AddComponent<ServiceProvider>(data);
    SpawnWith<Zentrik::PlayedDaysCounter>("PlayedDaysCounter");
    // Each round looks like a lost and regained connection, so every return is a chance for a
    // duplicate report.
    for (int i = 0; i < 3; ++i) {
        InternetChecker::InternetAvailabilityChanged.Invoke(false);
        InternetChecker::InternetAvailabilityChanged.Invoke(true);
    }
    std::vector<test::RecordedEvent> reports = GameEvents("backend");
    // Other events, such as loading_started, reach the same sink and would spoil the count.
    std::erase_if(reports, [](const test::RecordedEvent& e) { return e.name != "played_consecutive_days"; });
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].params, nlohmann::json({{"days", "1"}}));
    EXPECT_TRUE(StorageModule::GetValue<bool>("event_sended1", false));
}

}  // namespace
}  // namespace Orvex
