/*
 * Checks which addresses may be opened and what becomes of them. ResolveLink decides from the
 * address and a policy alone; LinkOpener applies the same policy and then records the result or
 * starts a program with it. LinkOpener keeps its mode, policy and recorder in static state, so the
 * fixture resets it around each test.
 */
#include "platform/LinkOpener.h"

#include "LogRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

// The store page is a prefix to which the id of a market address is added. Its host is not in the
// list, yet https addresses of that page are allowed as well.
LinkPolicy SocialPolicy() {
    return {.allowedHosts = {"www.instagram.com", "www.facebook.com"},
            .storeWebPage = "https://play.google.com/store/apps/details?id="};
}

TEST(LinkPolicyTest, AllowsHttpsToListedHostsAndMapsTheStoreForm) {
    struct Case {
        const char* address;
        const char* opened;  // null: refused
    };
    // Hosts are compared whole and without regard to case, but an accepted https address comes
    // back unchanged, capitals included. The id in a market address has to be present and plain:
    // "com.orvex.zentrik" is added to the store prefix, while an empty id or one followed by
    // further parameters is refused. A user part before the host, a space or a line break also
    // leads to refusal.
    const Case cases[] = {
        {"https://www.instagram.com/orvexgames", "https://www.instagram.com/orvexgames"},
        {"HTTPS://WWW.Facebook.com/orvexgames?ref=game", "HTTPS://WWW.Facebook.com/orvexgames?ref=game"},
        {"https://www.instagram.com:443/x", "https://www.instagram.com:443/x"},
        {"https://play.google.com/store/apps/details?id=com.orvex.zentrik",
         "https://play.google.com/store/apps/details?id=com.orvex.zentrik"},
        {"market://details?id=com.orvex.zentrik",
         "https://play.google.com/store/apps/details?id=com.orvex.zentrik"},
        {"http://www.instagram.com/orvexgames", nullptr},
        {"https://evil.example/www.instagram.com", nullptr},
        {"https://www.instagram.com.evil.example/", nullptr},
        {"https://user@www.instagram.com/", nullptr},
        {"https://www.instagram.com@evil.example/", nullptr},
        {"file:///etc/passwd", nullptr},
        {"javascript:alert(1)", nullptr},
        {"market://details?id=com.orvex.zentrik&x=$(reboot)", nullptr},
        {"market://details?id=", nullptr},
        {"https://www.instagram.com/a b", nullptr},
        {"https://www.instagram.com/\n--help", nullptr},
        {"-https://www.instagram.com/", nullptr},
        {"", nullptr},
        {"https://", nullptr},
    };
    for (const Case& c : cases) {
        const ResolvedLink resolved = ResolveLink(c.address, SocialPolicy());
        if (c.opened == nullptr) {
            EXPECT_FALSE(resolved.address) << c.address;
            // A refusal has to carry its reason, since callers have nothing else to report.
            EXPECT_FALSE(resolved.refusal.empty()) << c.address;
        } else {
            // This has to be an ASSERT because the next check dereferences the address.
            ASSERT_TRUE(resolved.address) << c.address << ": " << resolved.refusal;
            EXPECT_EQ(*resolved.address, c.opened);
        }
    }
}

class LinkOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        LinkOpener::Reset();
        LinkOpener::SetPolicy(SocialPolicy());
        LinkOpener::SetRecorder([this](std::string_view address) { recorded.emplace_back(address); });
    }
    // The recorder captures this fixture, so it must be gone before the fixture is destroyed.
    void TearDown() override { LinkOpener::Reset(); }

    std::vector<std::string> recorded;
    LogRecorder log;
};

TEST_F(LinkOpenerTest, RecordModeRecordsTheMappedAddressAndStartsNothing) {
    // Reset leaves the opener in record mode. The program does not exist, so an attempt to start
    // it could not pass unnoticed.
    LinkOpener::SetOpenerProgram("/nonexistent/opener");
    EXPECT_EQ(LinkOpener::Open("market://details?id=com.orvex.zentrik"), LinkOpener::Result::Recorded);
    EXPECT_EQ(recorded,
              std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.orvex.zentrik"});
    EXPECT_EQ(log.Errors(), 0);
}

TEST_F(LinkOpenerTest, RefusedAddressIsLoggedWithoutItsControlCharactersAndNeverRecorded) {
    LinkOpener::SetMode(LinkOpener::Mode::Launch);
    // The policy is applied before the mode matters, so nothing starts even in launch mode. The
    // line break is logged as "?", which keeps the message on one line.
    EXPECT_EQ(LinkOpener::Open("https://evil.example/\nforged line"), LinkOpener::Result::Refused);
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(log.Errors("Refused to open the link \"https://evil.example/?forged line\""), 1);
}

TEST_F(LinkOpenerTest, LaunchModeStartsTheOpenerOrReportsThatItCannot) {
    LinkOpener::SetMode(LinkOpener::Mode::Launch);
    LinkOpener::SetOpenerProgram("/bin/true");
    EXPECT_EQ(LinkOpener::Open("https://www.instagram.com/orvexgames"), LinkOpener::Result::Opened);

    LinkOpener::SetOpenerProgram("zentrik-no-such-opener");
    EXPECT_EQ(LinkOpener::Open("https://www.instagram.com/orvexgames"), LinkOpener::Result::Failed);
    // The count covers both calls, so the successful start must not have logged this error.
    EXPECT_EQ(log.Errors("did not start"), 1);
}

}  // namespace
}  // namespace platform
