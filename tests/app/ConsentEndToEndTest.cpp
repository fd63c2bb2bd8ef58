#include "tests/app/RunFolderTest.h"
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>
#include <vector>

namespace app::test {
namespace {

using nlohmann::json;

constexpr const char* kStart = "2026-03-01T10:00:00Z";
constexpr const char* kWindow = "GdprConsentCanvas/GdprConsentWindow";
// The "we" link of the consent text, in reference pixels from the top left.
constexpr const char* kTapWeLink = "tap 708 607";

// First starts of the real binary in a region where the consent rules apply, and in one where not.
class ConsentEndToEndTest : public RunFolderTest {
protected:
    // Plays `script` (times in seconds) in `region` and dumps the scene at exit.
    void Play(const std::string& region, const std::string& script) const {
        PlayToQuit({.script = script + "9 dump " + Arg("dump.json") + "\n9.5 quit\n",
                    .seconds = "20",
                    .now = kStart,
                    .extra = {"--region", region}});
    }
    bool WindowShown() const { return SceneDump(Read("dump.json")).Active(kWindow); }

    std::vector<json> Sent(const std::string& sink, const std::string& name = {}) const {
        std::vector<json> found;
        for (const json& event : RecordedEvents()) {
            if (event["sink"] == sink && (name.empty() || event["name"] == name)) found.push_back(event);
        }
        return found;
    }
    // What the analytics and attribution sent; the back end's own service calls (the remote values'
    // fetch, its start-up check) and the engine's settings records are no analytics.
    std::set<std::string> AnalyticsSent() const {
        const std::set<std::string> service = {"remote_config_fetch", "dependency_check", "settings"};
        std::set<std::string> names;
        for (const json& event : RecordedEvents()) {
            const std::string sink = event["sink"];
            if (sink != "backend" && sink != "engine" && sink != "attribution") continue;
            if (!service.contains(event["name"])) names.insert(sink + "/" + std::string(event["name"]));
        }
        return names;
    }
};

TEST_F(ConsentEndToEndTest, WindowCoversTheFirstStartWhereTheRulesApplyOnly) {
    Play("US", "");
    EXPECT_FALSE(WindowShown());
    EXPECT_FALSE(State()["save"].contains("gdpr_consent_was_shown"));

    std::filesystem::remove_all(Path("data"));
    Play("DE", "");
    EXPECT_TRUE(WindowShown());
    EXPECT_TRUE(AnalyticsSent().empty()) << "nothing is collected before the answer";
}

TEST_F(ConsentEndToEndTest, LinkThenAcceptStoresTheConsentsSendsTheAnswerAndTheWindowNeverReturns) {
    Play("DE",
         std::string("4 ") + kTapWeLink + "\n4.5 tap 540 1025\n5 click GdprConsentWindow/AcceptButton\n");
    EXPECT_FALSE(WindowShown());
    const std::vector<json> links = Sent("device", "open_link");
    ASSERT_EQ(links.size(), 1u) << "the tap beside the links opens nothing";
    EXPECT_EQ(links[0]["params"]["url"], "https://www.orvexgames.com/privacy");
    const std::vector<json> answers = Sent("backend", "gdpr_window");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]["params"]["accepted"], "True");
    const json save = State()["save"];
    for (const char* key : {"gdpr_consent_was_shown", "gdpr_can_send_analytics", "gdpr_can_atribute_ads",
                            "gdpr_can_send_tenjin"}) {
        EXPECT_EQ(save[key], true) << key;
    }

    Play("DE", "");
    EXPECT_FALSE(WindowShown());
    EXPECT_EQ(Sent("backend", "gdpr_window").size(), 1u);
}

TEST_F(ConsentEndToEndTest, DeclineStoresTheRefusalsOnTheDeviceAndSendsNothing) {
    Play("DE", "5 click GdprConsentWindow/RejectButton\n");
    EXPECT_FALSE(WindowShown());
    const std::vector<json> refusals = Sent("local", "gdpr_window");
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0]["params"]["accepted"], false);
    EXPECT_TRUE(AnalyticsSent().empty()) << *AnalyticsSent().begin();
    const json save = State()["save"];
    EXPECT_EQ(save["gdpr_consent_was_shown"], true);
    for (const char* key : {"gdpr_can_send_analytics", "gdpr_can_atribute_ads", "gdpr_can_send_tenjin"}) {
        EXPECT_EQ(save[key], false) << key;
    }
}

}  // namespace
}  // namespace app::test
