/*
 * Drives the event sender against two recorded sinks, "backend" and "engine", and checks what
 * reaches each one, in what form and in what order. The main fixture puts the checker, the back
 * end and the sender on one object and adds ServiceProvider last, since creating it already sends
 * loading_started through the others. Tests then send through the sender and read the sinks,
 * switching the network in between when events have to wait. The second fixture uses an
 * initializer that becomes ready a frame later, which shows the wait for the back end apart from
 * the wait for the internet.
 */
#include "game/services/AnalyticsProvider.h"

#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/FirebaseInitializer.h"
#include "game/services/InternetChecker.h"
#include "game/services/ServiceProvider.h"
#include "tests/game/services/ServicesFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Orvex {
namespace {

using ::testing::ElementsAre;

class AnalyticsProviderTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::GameObject* services = Spawn("ServiceProvider");
        _checker = services->AddComponent<InternetChecker>();
        _firebase = services->AddComponent<BaseFirebaseInitializer>();
        _analytics = services->AddComponent<AnalyticsProvider>();
        _analytics->Init();
        ServiceProvider::SceneData data;
        data.firebaseInitializer = _firebase;
        data.analytics = _analytics;
        data.utilizePreloaderScene = false;
        _provider = services->AddComponent<ServiceProvider>(data);
    }

    // The checker's next verdict, announced as it comes.
    void GoOffline() {
        // Changing the mode is not enough: the checker looks again only after its delay, so the
        // run lasts 0.1 s longer than that. A failed ASSERT here leaves just this helper, and the
        // calling test carries on.
        platform::Network::SetMode(platform::NetworkMode::Offline);
        RunSeconds(_checker->CheckDelay + 0.1);
        ASSERT_FALSE(InternetChecker::InternetAvailable());
    }
    void GoOnline() {
        platform::Network::SetMode(platform::NetworkMode::Online);
        RunSeconds(_checker->CheckDelay + 0.1);
        ASSERT_TRUE(InternetChecker::InternetAvailable());
    }

    InternetChecker* _checker = nullptr;
    BaseFirebaseInitializer* _firebase = nullptr;
    AnalyticsProvider* _analytics = nullptr;
    ServiceProvider* _provider = nullptr;
};

TEST_F(AnalyticsProviderTest, OnlineEventsReachBothSinksWithTheirParametersAsText) {
    _analytics->SendEvent("unique_collected_toys", "toys", 12);
    // One value of each kind: for the back end the float becomes "0.5" and the bool becomes "True"
    // with a capital letter.
    const Payload payload{{"fetch_status", "Success"}, {"seconds", 0.5f}, {"granted", true}};
    _analytics->SendEvent("remote_config_fetch_complete", payload);

    // loading_started, sent at creation before the back end was marked ready, waits for a release.
    const std::vector<test::RecordedEvent> backend = GameEvents("backend");
    ASSERT_EQ(backend.size(), 2u);
    EXPECT_EQ(backend[0].params, nlohmann::json({{"toys", "12"}}));
    EXPECT_EQ(backend[1].params,
              nlohmann::json({{"fetch_status", "Success"}, {"seconds", "0.5"}, {"granted", "True"}}));
    const std::vector<test::RecordedEvent> engine = GameEvents("engine");
    // The engine sink did not hold loading_started back, so it has one event more and the toys
    // event sits at index 1. Its 12 is still a number, where the back end got "12".
    ASSERT_EQ(engine.size(), 3u);
    EXPECT_EQ(engine[0].name, "loading_started");
    EXPECT_EQ(engine[1].params, nlohmann::json({{"toys", 12}}));
}

TEST_F(AnalyticsProviderTest, OfflineEventsWaitAndArriveNewestFirstWhenInternetReturns) {
    GoOffline();
    _analytics->SendEvent("first");
    _analytics->SendEvent("second");
    _analytics->SendEvent("third");
    // loading_started is also still waiting for the back end, but it is not part of this count.
    EXPECT_EQ(_analytics->CommonPendingCount(), 3u);
    EXPECT_THAT(GameEventNames("engine"), ElementsAre("loading_started"));

    GoOnline();
    EXPECT_THAT(GameEventNames("engine"), ElementsAre("loading_started", "third", "second", "first"));
    // loading_started is the oldest waiting event, so it comes out behind the three offline ones.
    EXPECT_THAT(GameEventNames("backend"), ElementsAre("third", "second", "first", "loading_started"));
    EXPECT_EQ(_analytics->CommonPendingCount(), 0u);
}

TEST_F(AnalyticsProviderTest, NamesLoseTheirSpacesInTheSinksButNotInTheTrace) {
    _analytics->SendEvent("my shop opened");
    EXPECT_THAT(GameEventNames("backend"), ElementsAre("myshopopened"));
    EXPECT_THAT(GameEventNames("engine"), ElementsAre("loading_started", "myshopopened"));
    EXPECT_TRUE(Logged().Contains("AnalyticsProvider: SendEvent \"my shop opened\""));
}

TEST_F(AnalyticsProviderTest, NullValueOrEmptyKeySendsWithoutParameters) {
    // A key without a value and a value without a key are both dropped, yet the event itself still
    // goes out.
    _analytics->SendEvent("a", "key", nullptr);
    _analytics->SendEvent("b", "", 5);
    const std::vector<test::RecordedEvent> backend = GameEvents("backend");
    ASSERT_EQ(backend.size(), 2u);
    EXPECT_TRUE(backend[0].params.empty());
    EXPECT_TRUE(backend[1].params.empty());
}

TEST_F(AnalyticsProviderTest, HeldEventKeepsItsOwnCopyOfTheParameters) {
    GoOffline();
    Payload reused{{"depth", 3}};
    _analytics->SendEvent("depth", reused);
    // Written while the event is held. The back end must still get "3"; a 9 would mean the queue
    // shares the caller's payload.
    reused["depth"] = 9;
    GoOnline();
    const std::vector<test::RecordedEvent> backend = GameEvents("backend");
    ASSERT_FALSE(backend.empty());
    // The newest event is released first, so "depth" is in front and loading_started follows it.
    EXPECT_EQ(backend.front().name, "depth");
    EXPECT_EQ(backend.front().params, nlohmann::json({{"depth", "3"}}));
}

class AnalyticsBeforeBackendTest : public test::ServicesFixture {};

TEST_F(AnalyticsBeforeBackendTest, EngineGetsEventsAtOnceAndBackendAfterItsStartNewestFirst) {
    engine::GameObject* services = Spawn("ServiceProvider");
    auto* firebase = services->AddComponent<FirebaseInitializer>();
    auto* analytics = services->AddComponent<AnalyticsProvider>();
    ServiceProvider::SceneData data;
    data.firebaseInitializer = firebase;
    data.analytics = analytics;
    data.utilizePreloaderScene = true;
    services->AddComponent<ServiceProvider>(data);  // sends loading_started and starts the back end
    analytics->SendEvent("early");
    // The engine sink does not depend on the back end's start, so it sees the events in the order
    // they were sent.
    EXPECT_THAT(GameEventNames("engine"), ElementsAre("loading_started", "early"));
    EXPECT_TRUE(GameEventNames("backend").empty());

    RunFrames(1);  // the dependency check answers
    EXPECT_TRUE(firebase->FirebaseIsReady());
    // Becoming ready is enough to release the held events; no further send is needed.
    EXPECT_THAT(GameEventNames("backend"), ElementsAre("early", "loading_started"));
}

}  // namespace
}  // namespace Orvex
