/*
 * Exercises two press-and-hold zones that act after five seconds under a finger: one pays money
 * and may open the ad debugger, the other sends a configured list of event names. Remote overrides
 * switch each zone on, so a test sets them before it presses. The fixture builds the services and
 * both zones, and Hold carries a press through pointer down, running time and pointer up.
 */
#include "game/core/CheatEncryptedEvents.h"
#include "game/core/Cheat_Button.h"

#include "engine/runtime/Find.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/PointerEventData.h"
#include "game/core/MoneyController.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "platform/testing/MemoryStores.h"
#include "sdk/ads/AdDebugger.h"
#include "tests/game/core/RemoteOverrides.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Zentrik {
namespace {

using test::RemoteOverrides;

class CheatZoneTest : public engine::test::EngineFixture {
protected:
    // Debug logging is switched on because the tests look for debug lines. The stores come before
    // MoneyController and the services, so that whatever these load at the start comes from the
    // test's own stores.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Log::SetDebugEnabled(true);
        _stores.emplace();
        MoneyController::Init();
        engine::GameObject* services = Spawn("Services");
        remote = services->AddComponent<RemoteOverrides>();
        Orvex::ServiceProvider::SceneData data;
        data.analytics = services->AddComponent<Orvex::AnalyticsProvider>();
        data.remoteConfig = remote;
        data.utilizePreloaderScene = false;
        Spawn("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);
        cheat = SpawnWith<Cheat_Button>("Cheat_Button");
        events = SpawnWith<CheatEncryptedEvents>("CheatEncryptedEvents");
        RunFrames(1);
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // Dropped last, after the engine fixture has taken down what may still use the stores.
        _stores.reset();
    }

    // A finger on `zone` for `seconds`, then a second more with it lifted.
    void Hold(CheatZone* zone, double seconds) {
        zone->OnPointerDown(pointer);
        RunSeconds(seconds);
        zone->OnPointerUp(pointer);
        RunSeconds(1.0);
    }
    int64_t Money() const { return MoneyController::Money().Value(); }
    bool DebuggerOpen() const { return !engine::FindObjectsOfType<sdk::AdDebugger>().empty(); }

    RemoteOverrides* remote = nullptr;
    Cheat_Button* cheat = nullptr;
    CheatEncryptedEvents* events = nullptr;
    engine::PointerEventData pointer;

private:
    std::optional<platform::test::MemoryStores> _stores;
};

TEST_F(CheatZoneTest, TheCheatZonePaysOnceAfterFiveSecondsHeldAndNothingSooner) {
    remote->overrides["activate_cheat_zone"] = "1";
    // The lifted second in Hold carries the clock to 5.9, so a timer that outlived the finger
    // would have paid by now.
    Hold(cheat, 4.9);
    EXPECT_EQ(Money(), 0);
    Hold(cheat, 8.0);
    EXPECT_EQ(Money(), Cheat_Button::kCheatMoney) << "once, though the finger stayed down";
    EXPECT_FALSE(DebuggerOpen()) << "debug_max is off";
    EXPECT_TRUE(Logged().Contains("<color=red> ShowDebuggerWindow </color>"));
}

TEST_F(CheatZoneTest, ASecondPressReplacesTheRunningTimer) {
    remote->overrides["activate_cheat_zone"] = "1";
    cheat->OnPointerDown(pointer);
    RunSeconds(3.0);
    // The first timer would end at 5 seconds and the second at 8. The clock runs to 10, so a zero
    // balance shows that the second press and its lift stopped both.
    cheat->OnPointerDown(pointer);
    RunSeconds(1.0);
    cheat->OnPointerUp(pointer);
    RunSeconds(6.0);
    EXPECT_EQ(Money(), 0) << "the first press's timer went with the second press";
}

TEST_F(CheatZoneTest, DebugMaxOpensTheMediationDebuggerAndTheBalanceSaturates) {
    remote->overrides["activate_cheat_zone"] = "1";
    remote->overrides["debug_max"] = "1";
    // Eleven payments and one more from the hold run past the 64-bit range; the balance stops at
    // the limit instead of wrapping.
    for (int i = 0; i < 11; ++i) cheat->AddChetMoney();
    Hold(cheat, 5.2);
    EXPECT_TRUE(DebuggerOpen());
    EXPECT_EQ(Money(), INT64_MAX);
}

TEST_F(CheatZoneTest, SwitchedOffTheZonesOnlyLog) {
    Hold(cheat, 6.0);
    Hold(events, 6.0);
    EXPECT_EQ(Money(), 0);
    EXPECT_TRUE(events->ParsedEncypted().empty());
    for (const char* line : {"<color=red> OnPointerDown </color>", "<color=red> OnPointerUp </color>",
                             "<color=red> DelayRoutine started </color>"}) {
        // One line from each of the two zones: the timer starts even in a zone that is switched
        // off, which then neither pays nor sends.
        EXPECT_EQ(Logged().Count(engine::LogLevel::Debug, line), 2) << line;
    }
}

TEST_F(CheatZoneTest, TheEventZoneSendsTheConfiguredNamesAsTheyStand) {
    remote->overrides["activate_event_zone"] = "1";
    remote->overrides["encrypted_events"] = "first0event;;Second";
    Hold(events, 5.2);
    // Names are split at each semicolon and an empty one is kept. The later hold replaces the list
    // instead of adding to it.
    EXPECT_EQ(events->ParsedEncypted(), (std::vector<std::string>{"first0event", "", "Second"}));
    remote->overrides["encrypted_events"] = "only";
    Hold(events, 5.2);
    EXPECT_EQ(events->ParsedEncypted(), std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace Zentrik
