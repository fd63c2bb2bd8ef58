#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace app::test {
namespace {

using nlohmann::json;

constexpr const char* kStart = "2026-03-01T10:00:00Z";

// Nine plain sessions from a fresh start, so the tenth idle of the run brings the rate-us panel; then
// five stars and the rate button. The first start has the daily bonus, the first drop's tutorial and,
// after the first claim, the trophy room's tutorial: its new card is opened and the room left through
// the part of its back button that no card covers.
std::string NineSessionsThenFiveStars() {
    std::string script =
        "2.5 click CollectButton\n3.5 click ContinueButton\n6 hold 540 1300 0.3\n10 click "
        "TutorialUI/ExitButton\n"
        "20 click FinishUI/NoThanks\n23 click ToysButton\n24 click Card_10\n26 tap 705 1670\n";
    for (int session = 1; session < 9; ++session) {
        const int at = 30 + 24 * (session - 1);
        script += std::to_string(at) + " hold 540 1300 0.3\n";
        script += std::to_string(at + 13) + " click FinishUI/NoThanks\n";
    }
    return script + "223 click RateMe/Star5\n224 click RateMe/RateButton\n227 quit\n";
}

class RateUsEndToEndTest : public RunFolderTest {
protected:
    std::vector<json> LinkRequests() const {
        std::vector<json> found;
        for (const json& event : RecordedEvents()) {
            if (event["sink"] == "device" && event["name"] == "open_link") found.push_back(event);
        }
        return found;
    }
};

TEST_F(RateUsEndToEndTest, FiveStarsOnTheTenthSessionOpenTheStoreOnceAndTheNextTenthSessionAsksNothing) {
    PlayToQuit(
        {.script = NineSessionsThenFiveStars(), .seconds = "300", .now = kStart, .extra = SpecialOfferAds()});
    std::vector<json> links = LinkRequests();
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["params"]["url"], "https://play.google.com/store/apps/details?id=com.orvex.zentrik");
    json save = State()["save"];
    EXPECT_EQ(save["was_rated"], 1);
    EXPECT_EQ(save["rate_later"], 1) << "the close after the rating";

    // The built-in player presses LATER whenever the panel covers the screen: it never has to.
    PlayToQuit({.seconds = "600", .now = kStart, .extra = {"--autoplay", "10"}});
    EXPECT_EQ(LinkRequests().size(), 1u);
    save = State()["save"];
    EXPECT_EQ(save["rate_later"], 1);
    EXPECT_GE(save["gameCount"], 19);
}

}  // namespace
}  // namespace app::test
