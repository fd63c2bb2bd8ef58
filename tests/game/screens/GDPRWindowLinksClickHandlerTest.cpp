/*
 * Feeds link ids and taps to a click handler and compares the addresses that come out of the link
 * opener. One test calls `OpenLink` with ids directly, and the other goes through `OnPointerClick`
 * with screen positions, so the id lookup and the hit test are checked apart. Both read the
 * `opened` list filled by the recorder, which is installed on static state and therefore reset
 * around each test.
 */
#include "engine/widgets/PointerEventData.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/testing/WidgetFixture.h"
#include "game/screens/GDPRWindowLinksClickHandler.h"
#include "platform/LinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentrik {
namespace {

class GDPRWindowLinksClickHandlerTest : public engine::test::WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        platform::LinkOpener::Reset();
        platform::LinkOpener::SetPolicy({.allowedHosts = {"example.org"}, .storeWebPage = {}});
        platform::LinkOpener::SetRecorder([this](std::string_view address) { opened.emplace_back(address); });
        engine::Canvas* canvas = MakeCanvas("Canvas");
        text = MakeWith<engine::Text>("TextWithLinks", canvas, {0, 0, 1080, 400});
        // Link index 0 is `we` and index 1 is `partners`. The text has no `our_apps` link, so that
        // id is reached only by calling `OpenLink` directly.
        text->SetText(R"(See <link="we">us</link> and <link="partners">partners</link>)");
        handler = text->GetGameObject()->AddComponent<GDPRWindowLinksClickHandler>();
        // Both store addresses are the same, so the expected result for `our_apps` does not depend
        // on which of the two the handler picks.
        handler->SetSceneData({.textWithLinks = text,
                               .OurAppsAndroidLink = "https://example.org/apps",
                               .OurAppsIOSLink = "https://example.org/apps",
                               .WeLink = "https://example.org/we",
                               .PartnersLink = "https://example.org/partners"});
    }
    void TearDown() override {
        platform::LinkOpener::Reset();
        WidgetFixture::TearDown();
    }

    engine::Text* text = nullptr;
    GDPRWindowLinksClickHandler* handler = nullptr;
    std::vector<std::string> opened;
};

TEST_F(GDPRWindowLinksClickHandlerTest, EachOfTheThreeLinksOpensItsAddressAndAnyOtherIdOpensNothing) {
    struct Case {
        const char* id;
        const char* address;  // null: nothing opens
    };
    for (const Case& c :
         {Case{"our_apps", "https://example.org/apps"}, Case{"we", "https://example.org/we"},
          Case{"partners", "https://example.org/partners"}, Case{"press", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.id);
        // The recorder only appends, so without clearing, each case would also see the addresses
        // of the earlier ones.
        opened.clear();
        EXPECT_EQ(handler->OpenLink(c.id), c.address != nullptr);
        EXPECT_EQ(opened, c.address ? std::vector<std::string>{c.address} : std::vector<std::string>{});
    }
    // The log gathers over the whole loop: the two warnings belong to `press` and the empty id,
    // the cases with a null address.
    EXPECT_EQ(
        Logged().Count(engine::LogLevel::Warning, "GDPRWindowLinksClickHandler: no address for the link"), 2);
}

TEST_F(GDPRWindowLinksClickHandlerTest, TapOpensTheLinkUnderItAndATapBesideEveryLinkOpensNothing) {
    engine::PointerEventData beside;
    // Inside the 1080 by 400 text box but near its far corner, away from both links.
    beside.position = ToScreen({1000, 350});
    handler->OnPointerClick(beside);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Logged().Contains("the tap is on no link"));

    engine::Vector2 onLink;
    bool found = false;
    // Probes the box in steps of 4 units, at most 270 by 100 points, so the test need not know
    // where the font places the glyphs. Both loops check `found`, which keeps the first hit.
    for (float x = 0; x < 1080 && !found; x += 4) {
        for (float y = 0; y < 400 && !found; y += 4) {
            if (text->LinkAt(ToScreen({x, y})) == 0) {
                onLink = {x, y};
                found = true;
            }
        }
    }
    ASSERT_TRUE(found);
    engine::PointerEventData tap;
    tap.position = ToScreen(onLink);
    handler->OnPointerClick(tap);
    // Index 0 is the `we` link. Comparing the whole list also shows that the handler opened it
    // just once.
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/we"});
}

}  // namespace
}  // namespace Zentrik
