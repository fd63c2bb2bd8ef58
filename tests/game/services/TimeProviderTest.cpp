/*
 * Checks that the game's clock advances in whole seconds of scaled game time and that the loading
 * time is reported a single time. SetUp builds the services on one object and hands them to
 * ServiceProvider; the tests then run simulated time and read the clock or the recorded events.
 */
#include "game/services/TimeProvider.h"

#include "engine/runtime/Time.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/ServiceProvider.h"
#include "tests/game/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Orvex {
namespace {

class TimeProviderTest : public test::ServicesFixture {
protected:
    void SetUp() override {
        ServicesFixture::SetUp();
        engine::GameObject* services = Spawn("ServiceProvider");
        auto* firebase = services->AddComponent<BaseFirebaseInitializer>();
        firebase->ForceSetInitialized();
        _time = services->AddComponent<TimeProvider>();
        ServiceProvider::SceneData data;
        data.firebaseInitializer = firebase;
        data.analytics = services->AddComponent<AnalyticsProvider>();
        data.timeProvider = _time;
        data.utilizePreloaderScene = false;
        services->AddComponent<ServiceProvider>(data);
    }
    TimeProvider* _time = nullptr;
};

TEST_F(TimeProviderTest, ClockTicksWithGameTimeAndStandsStillAtTimeScaleZero) {
    const engine::DateTime start(2026, 12, 22, 23, 59, 58);
    _time->StartTimer(start);
    // The extra 0.05 seconds carry the run safely past the second tick, so the result does not
    // hang on frame rounding.
    RunSeconds(2.05);
    EXPECT_EQ(_time->CashedTimer(), start.AddSeconds(2));
    engine::Time::SetTimeScale(0.0f);
    RunSeconds(5.0);
    // Five seconds at scale zero add nothing to the two counted before.
    EXPECT_EQ(_time->CashedTimer(), start.AddSeconds(2));
    engine::Time::SetTimeScale(1.0f);
    _time->StartTimer(start);  // a restart replaces the running clock
    RunSeconds(1.05);
    EXPECT_EQ(_time->CashedTimer(), start.AddSeconds(1));
}

TEST_F(TimeProviderTest, LoadingTimeIsReportedOnceAsHoursMinutesSeconds) {
    RunSeconds(3.0);
    _time->AfterGameInitialization();
    _time->AfterGameInitialization();
    std::vector<test::RecordedEvent> reports = GameEvents("backend");
    // Other events may go to the same backend, so only the loading reports are kept for counting.
    std::erase_if(reports, [](const test::RecordedEvent& e) { return e.name != "loadingTime"; });
    ASSERT_EQ(reports.size(), 1u);
    // Three seconds of running become "00:00:03".
    EXPECT_EQ(reports[0].params, nlohmann::json({{"delay", "00:00:03"}}));
}

}  // namespace
}  // namespace Orvex
