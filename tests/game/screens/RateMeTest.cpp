/*
 * Checks what the rating panel does with a star count: which ratings open the store page, what it
 * stores and what text it shows. The fixture replaces link opening with a recorder, so a test
 * reads the requested addresses from `opened`, and reads the stored counters through Stored. The
 * tests call the panel's methods directly rather than tapping its widgets.
 */
#include "engine/runtime/Find.h"
#include "game/screens/RateMe.h"
#include "game/screens/RateMeStars.h"
#include "platform/LinkOpener.h"
#include "tests/game/screens/ScreensFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentrik::test {
namespace {

class RateMeTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        platform::LinkOpener::Reset();
        platform::LinkOpener::SetPolicy(
            {.allowedHosts = {}, .storeWebPage = "https://play.google.com/store/apps/details?id="});
        // The recorder receives a string_view, so emplace_back makes an owned copy that outlives
        // the call.
        platform::LinkOpener::SetRecorder([this](std::string_view address) { opened.emplace_back(address); });
        BuildScreens();
        RunFrames(1);
        rate = engine::Object::FindObjectOfType<RateMe>(true);
        ASSERT_NE(rate, nullptr);
    }
    void TearDown() override {
        // Drops the recorder, which captures `this`, before the fixture is destroyed.
        platform::LinkOpener::Reset();
        ScreensFixture::TearDown();
    }
    static int Stored(const char* key) { return Orvex::StorageModule::GetValue<int>(key, 0); }

    RateMe* rate = nullptr;
    std::vector<std::string> opened;
};

TEST_F(RateMeTest, TheRateButtonSendsFourOrFiveStarsToTheStoreAndEveryRatingEndsTheOffers) {
    struct Case {
        int stars;
        bool toStore;
        bool ends;  // the panel is never offered again
    };
    for (const Case& c :
         {Case{0, false, false}, Case{3, false, true}, Case{4, true, true}, Case{5, true, true}}) {
        SCOPED_TRACE(c.stars);
        // Both keys outlive a pass, so they are cleared to keep one case's rating from deciding
        // the next.
        Orvex::StorageModule::SetValue<int>("was_rated", 0);
        Orvex::StorageModule::SetValue<int>("rate_later", 0);
        opened.clear();
        rate->ShowOffer(true);
        // SetActiveStars takes a zero-based index: four stars pass 3, and no stars pass -1.
        rate->Stars()->SetActiveStars(c.stars - 1);
        rate->RateGame(0);
        EXPECT_EQ(Stored("was_rated"), c.toStore ? 1 : 0);
        EXPECT_EQ(opened.size(), c.toStore ? 1u : 0u);
        if (c.toStore) {
            EXPECT_EQ(opened.front(), "https://play.google.com/store/apps/details?id=com.orvex.zentrik");
        }
        // Offers end in one of two ways. Four or five stars set was_rated to 1; three stars leave
        // it at 0, so rate_later must have reached 3.
        EXPECT_EQ(Stored("rate_later") >= 3 || Stored("was_rated") == 1, c.ends);
    }
}

TEST_F(RateMeTest, ALowRatingThanksThePlayer) {
    rate->ShowOffer(true);
    rate->Stars()->SetActiveStars(1);
    rate->RateGame(0);
    std::string title;
    for (engine::Text* text : rate->GetGameObject()->GetComponentsInChildren<engine::Text>(true)) {
        if (text->Name() == "Title") title = text->GetText();
    }
    EXPECT_EQ(title, "THANK YOU!");
    EXPECT_TRUE(opened.empty());
}

// After the first dismissal, a second one and a rate press must both be ignored, which leaves
// rate_later at 1 instead of 2 or more.
TEST_F(RateMeTest, PressesWhileThePanelSlidesOutCountOneDismissal) {
    rate->ShowOffer(true);
    rate->ShowOffer(false);
    rate->ShowOffer(false);
    rate->RateGame(0);
    EXPECT_EQ(Stored("rate_later"), 1);
    EXPECT_TRUE(opened.empty());
}

}  // namespace
}  // namespace Zentrik::test
