/*
 * Checks what the core does at start-up and on a catch: it brings its components up over several
 * frames, keeps the depth in step with the claw, and stores lifetime totals. A catch goes through
 * AddMonster, which raises the total, updates the label and, at listed totals, sends attribution
 * and analytics events. The tests read these effects back from storage, the log, the recorded
 * events and the attribution tokens.
 */
#include "game/core/Core.h"

#include "GameCoreFixture.h"
#include "engine/widgets/Text.h"
#include "game/core/MoneyController.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/MainUI.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "sdk/Attribution.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

namespace Zentrik {
namespace {

class CoreTest : public test::GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        counter = Spawn("MonsterCounter")->AddComponent<engine::Text>();
        wiring.monsterCounter = counter;
        // Passed once the label exists, so that the core can write its count there.
        core->SetSceneData(wiring);
    }

    // Catches from a stored lifetime total of `from` to `to`.
    void CatchFromTo(int from, int to) {
        // The stored total and the one in memory are set together, so the two agree before the
        // first catch. AddMonster then runs to - from times.
        Orvex::StorageModule::SetValue<int>("TotalMonsters", from);
        core->monsters = from;
        for (int i = from; i < to; ++i) core->AddMonster();
    }

    // "user_adid" events recorded, each checked for its two identifiers.
    int ReportedAdvertisingIds() const {
        std::istringstream lines(RecordedEvents());
        int reported = 0;
        for (std::string line; std::getline(lines, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            // Other events share the record, one JSON object a line, and are passed over.
            if (event["name"] != "user_adid") continue;
            ++reported;
            EXPECT_EQ(event["sink"], "backend");
            EXPECT_EQ(event["params"]["adjust_id"], sdk::Attribution::DeviceId());
            EXPECT_EQ(event["params"]["custom_firebase_id"].get<std::string>().size(), 36u);
        }
        return reported;
    }

    engine::Text* counter = nullptr;
};

TEST_F(CoreTest, BringsOneComponentUpPerFrame) {
    // Puts the balance below 42, so that the first step shows as done once the stored 42 has been
    // loaded.
    MoneyController::Money().SetValue(-1);
    platform::PlayerPrefs::SetString("Money", "42");
    const std::function<bool()> steps[] = {
        [] { return MoneyController::Money().Value() >= 42; },
        [this] { return upgrades->IsInitialized(); },
        [this] { return ui->MainScreen()->IsInitialized; },
        [] { return Orvex::StorageModule::HasKey("first_session"); },
        [this] { return counter->GetText() == "0 FISH"; },
    };
    const int frameOfStep[] = {1, 2, 6, 8, 9};
    for (int frame = 1; frame <= 9; ++frame) {
        RunFrames(1);
        for (size_t i = 0; i < std::size(steps); ++i) {
            // Checked in both directions: a step must still be undone before its frame and done
            // from then on, so coming up early fails as well.
            EXPECT_EQ(steps[i](), frame >= frameOfStep[i])
                << "step " << frameOfStep[i] << " after frame " << frame;
        }
    }
    EXPECT_EQ(session->CurrentSessionState(), SessionController::SessionState::Idle);
    // The first idle shows the main screen, then the daily bonus over it.
    EXPECT_EQ(ui->CurrentGroup(), ui->DailyBonusUI());
}

TEST_F(CoreTest, TheAdvertisingIdIsReportedOnceItArrives) {
    // Answers still on their way from an earlier run arrive in the first frame, before the request.
    RunFrames(9);
    // Taken after the frames that bring in older answers, so the next frame's rise of one belongs
    // to this run's request.
    const int before = ReportedAdvertisingIds();
    RunFrames(1);
    EXPECT_EQ(ReportedAdvertisingIds(), before + 1);
}

TEST_F(CoreTest, DepthFollowsTheClawEveryPhysicsStep) {
    // 20 blocks of 3.42 units make 68.4. The depth stays 0 until frames run, since the move itself
    // does not update it.
    claw->CalculateClawPos(-68.4f);
    EXPECT_FLOAT_EQ(core->Depth(), 0.0f);
    RunFrames(2);
    EXPECT_FLOAT_EQ(core->Depth(), 20.0f);
}

TEST_F(CoreTest, CatchesCountTheLifetimeTotalAndItsLabel) {
    CatchFromTo(40, 42);
    EXPECT_EQ(core->monsters, 42);
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("TotalMonsters"), 42);
    EXPECT_EQ(counter->GetText(), "42 FISH");
}

TEST_F(CoreTest, LifetimeMilestonesTrackTheirAttributionTokens) {
    const struct {
        int total;
        bool tracked;
    } cases[] = {{1, false},   {5, false},   {9, false},    {10, true},     {100, true},    {125, true},
                 {126, false}, {9750, true}, {10000, true}, {100000, true}, {100001, false}};
    for (const auto& c : cases) {
        // Tokens pile up over the cases, so each case is judged by the growth.
        const size_t before = AttributionTokens().size();
        CatchFromTo(c.total - 1, c.total);
        const std::vector<std::string> tokens = AttributionTokens();
        ASSERT_EQ(tokens.size(), before + (c.tracked ? 1 : 0)) << c.total;
        if (c.tracked) {
            EXPECT_EQ(tokens.back(), core->ToysTokens.at(c.total));
        }
        // The log line depends on the table entry alone: 1, 5 and 9 are listed with empty tokens,
        // so the line is written though nothing is tracked.
        EXPECT_EQ(Logged().Count(engine::LogLevel::Debug,
                                 engine::Log::Format("pushed event {0} levels : token = ", c.total)),
                  core->ToysTokens.count(c.total) ? 1 : 0)
            << c.total;
    }
}

TEST_F(CoreTest, SecondaryMilestonesCountTheTotalOnlyOnWholeHundreds) {
    Orvex::ServiceProvider::SceneData services;
    services.analytics = SpawnWith<Orvex::AnalyticsProvider>("AnalyticsProvider");
    SpawnWith<Orvex::ServiceProvider>("ServiceProvider", services);
    // The counter event needs a total that is both a milestone and a whole hundred: 25 is merely
    // the first, 100 and 11000 merely the second, 10000 and 60000 are both.
    const struct {
        int total;
        bool milestone;
        bool counted;  // "total_objects_counter" sent
    } cases[] = {{5, true, false},    {25, true, false},     {100, false, false},
                 {10000, true, true}, {11000, false, false}, {60000, true, true}};
    for (const auto& c : cases) {
        // Without this, the counts below would run over the lines of earlier cases too.
        Logged().Clear();
        CatchFromTo(c.total - 1, c.total);
        EXPECT_EQ(Logged().Count(engine::LogLevel::Debug, std::to_string(c.total) + " CONTAINs TENJIN"),
                  c.milestone ? 1 : 0)
            << c.total;
        EXPECT_EQ(Logged().Count(engine::LogLevel::Debug,
                                 "AnalyticsProvider: SendEvent \"total_objects_counter\"\n"
                                 "[total_fish : " +
                                     std::to_string(c.total) + "]"),
                  c.counted ? 1 : 0)
            << c.total;
    }
    EXPECT_EQ(counter->GetText(), "60000 FISH");
}

TEST_F(CoreTest, TheTokenTablesHoldDistinctSixCharacterTokens) {
    EXPECT_EQ(core->ToysTokens.size(), 106u);
    EXPECT_EQ(core->monstersAmountTenjin.size(), 25u);
    std::set<std::string> distinct;
    for (const auto& [total, token] : core->ToysTokens) {
        if (total == 1 || total == 5 || total == 9) {
            EXPECT_TRUE(token.empty());
            continue;
        }
        EXPECT_EQ(token.size(), 6u);
        EXPECT_EQ(token.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos);
        distinct.insert(token);
    }
    // 106 entries less the three empty ones: a token used twice would make the set smaller.
    EXPECT_EQ(distinct.size(), 103u);
}

TEST_F(CoreTest, TheSpecialToyIsCountedAndReportedUpToThirty) {
    // Three catches give 29, 30 and 31. The event name carries the count, and the events stop
    // after 30 while the total goes on.
    core->santas = 28;
    core->AddSanta();
    core->AddSanta();
    core->AddSanta();
    EXPECT_EQ(core->santas, 31);
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("TotalSantas"), 31);
    EXPECT_TRUE(Logged().Contains("collect_30_santas"));
    EXPECT_FALSE(Logged().Contains("collect_31_santas"));
}

}  // namespace
}  // namespace Zentrik
