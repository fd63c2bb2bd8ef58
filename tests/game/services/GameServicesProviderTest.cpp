/*
 * Checks signing in and score reporting through the game services wrapper, then the choice and
 * scheduling of reminder notifications. The first fixture builds a provider with sign-in at start
 * on or off and reads back what the service recorded. The notification tests call the controller's
 * pause handler directly.
 */
#include "game/services/GameServicesProvider.h"

#include "engine/runtime/Random.h"
#include "game/services/NotificationController.h"
#include "sdk/GameServices.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace Orvex {
namespace {

class GameServicesProviderTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        // The sign-in state is static and outlives a test, so it is cleared on both sides of each
        // one.
        sdk::GameServices::Reset();
    }
    void TearDown() override {
        sdk::GameServices::Reset();
        ServicesFixture::TearDown();
    }
    GameServicesProvider* Provider(bool authenticateOnStart) {
        auto* provider = SpawnWith<GameServicesProvider>("GameServices");
        GameServicesSettings settings;
        settings._authenticateOnStart = authenticateOnStart;
        // The settings go in before Init, and the frame that follows lets a sign-in at start
        // finish before the caller looks.
        provider->SetSettings(settings);
        provider->Init();
        RunFrames(1);
        return provider;
    }
    // Counts only score reports, since the same channel can hold other events.
    int Reports() const {
        int count = 0;
        for (const test::RecordedEvent& event : Recorded("game_services"))
            count += event.name == "report_score";
        return count;
    }
};

TEST_F(GameServicesProviderTest, SignedInScoresGoToTheDefaultLeaderboard) {
    GameServicesProvider* provider = Provider(true);
    ASSERT_TRUE(sdk::GameServices::IsAuthenticated());
    // Without a named leaderboard the score goes to the default one, "Editor" here.
    provider->ReportScore(120, std::nullopt);
    RunFrames(1);
    ASSERT_EQ(Reports(), 1);
    EXPECT_EQ(Recorded("game_services").back().params,
              nlohmann::json({{"score", 120}, {"leaderboard", "Editor"}}));
}

TEST_F(GameServicesProviderTest, OnePoliteSignInPerRunSoALaterScoreIsDropped) {
    platform::Network::SetMode(
        platform::NetworkMode::Offline);  // the sign-in fails, the checker still says online
    GameServicesProvider* provider = Provider(false);
    // Nothing signed in at start, so this score asks for the sign-in, which fails offline and uses
    // up the run's one attempt.
    provider->ReportScore(10, std::string("board"));
    RunFrames(1);
    platform::Network::SetMode(platform::NetworkMode::Online);
    // The network is back, but no second sign-in is tried, so this score is lost too and the count
    // stays 0.
    provider->ReportScore(20, std::string("board"));
    RunFrames(2);
    EXPECT_FALSE(sdk::GameServices::IsAuthenticated());
    EXPECT_EQ(Reports(), 0);
}

class NotificationControllerTest : public test::ServicesFixture {};

TEST_F(NotificationControllerTest, EveryReminderCanBeChosenAndPausingSchedulesOne) {
    // A fixed seed makes the 200 draws the same in each run, so the check for all five titles
    // cannot fail by chance.
    engine::Random::SetSeed(3);
    auto* controller = SpawnWith<Zentrik::NotificationController>("NotificationController");
    std::set<std::string> titles;
    for (int i = 0; i < 200; ++i) titles.insert(controller->ChooseMassage().Title);
    EXPECT_EQ(titles.size(), 5u);
    EXPECT_EQ(Zentrik::NotificationController::Massages()[0].Title,
              "Boring day?\xF0\x9F\xA4\xA6\xE2\x80\x8D");
    // The leading space is part of the expected text.
    EXPECT_EQ(Zentrik::NotificationController::Massages()[2].Message, " Time to grab new toys");

    controller->OnApplicationPause(true);
    controller->OnApplicationPause(false);
    const std::vector<test::RecordedEvent> recorded = Recorded("notifications");
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].name, "schedule");
    // The reminder is drawn at random, so the test accepts any title seen above.
    EXPECT_TRUE(titles.contains(recorded[0].params["title"].get<std::string>()));
    EXPECT_EQ(recorded[1].name, "cancel_all");
}

}  // namespace
}  // namespace Orvex
