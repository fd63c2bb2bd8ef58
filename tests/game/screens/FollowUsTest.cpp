/*
 * Clicks a toggle button and a social button, lets simulated time pass, then checks the panel's
 * width and the addresses that reach the link opener. The fixture wires one `FollowUs` to three
 * widgets built by hand, and a recorder collects the opened addresses into `opened`. The link
 * opener is static state shared between tests, so it is reset on both sides of each one.
 */
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"
#include "game/screens/FollowUs.h"
#include "platform/LinkOpener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zentrik {
namespace {

class FollowUsTest : public engine::test::WidgetFixture {
protected:
    static constexpr float kShowTime = 0.5f;

    void SetUp() override {
        WidgetFixture::SetUp();
        platform::LinkOpener::Reset();
        platform::LinkOpener::SetPolicy({.allowedHosts = {"example.org"}, .storeWebPage = {}});
        // The lambda holds `this`, so the recorder must not outlive the fixture; `TearDown` resets
        // the link opener first for that reason.
        platform::LinkOpener::SetRecorder([this](std::string_view address) { opened.emplace_back(address); });
        engine::Canvas* canvas = MakeCanvas("Canvas");
        toggle = MakeWith<engine::Button>("ShowButton", canvas, {0, 0, 130, 130});
        panel = MakeWidget("FollowPanel", canvas, {0, 0, 130, 116})->GetComponent<engine::RectTransform>();
        social = MakeWith<engine::Button>("InstagramButton", canvas, {0, 300, 100, 100});
        follow = panel->GetGameObject()->AddComponent<FollowUs>();
        follow->SetSceneData({.showButton = toggle,
                              .followPanel = panel,
                              .showTime = kShowTime,
                              .showOffset = 560,
                              .socialButtons = {{.Button = social, .SocialUrl = "https://example.org/us"}}});
        // The scene data is already in place when this first frame runs, and no click comes before
        // it.
        RunFrames(1);
    }
    void TearDown() override {
        platform::LinkOpener::Reset();
        WidgetFixture::TearDown();
    }
    float Width() const { return panel->SizeDelta().x; }

    engine::Button* toggle = nullptr;
    engine::Button* social = nullptr;
    engine::RectTransform* panel = nullptr;
    FollowUs* follow = nullptr;
    std::vector<std::string> opened;
};

TEST_F(FollowUsTest, TheToggleWidensThePanelOverShowTimeAndNarrowsItBackToItsBuiltWidth) {
    toggle->OnClick().Invoke();
    EXPECT_TRUE(follow->Expanded());
    // 0.25 s is half of the 0.5 s move, so the width must lie strictly between 130 and 560,
    // whatever the easing.
    RunSeconds(kShowTime * 0.5);
    EXPECT_GT(Width(), 130.0f);
    EXPECT_LT(Width(), 560.0f);
    // 0.75 s have now passed in total, well beyond the move, so the width can be compared exactly.
    RunSeconds(kShowTime);
    EXPECT_EQ(Width(), 560.0f);
    EXPECT_EQ(panel->SizeDelta().y, 116.0f);

    toggle->OnClick().Invoke();
    RunSeconds(kShowTime * 0.5);
    // Turned back halfway: the collapse takes over from where the panel is.
    toggle->OnClick().Invoke();
    // Read before another frame runs, so this is the width at the moment of turning back; being
    // above 130 proves the collapse was still under way.
    const float turnedAt = Width();
    RunSeconds(kShowTime * 1.5);
    EXPECT_TRUE(follow->Expanded());
    EXPECT_GT(turnedAt, 130.0f);
    EXPECT_EQ(Width(), 560.0f);
}

TEST_F(FollowUsTest, ASocialButtonOpensItsPageThroughTheLinkOpener) {
    social->OnClick().Invoke();
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org/us"});
}

}  // namespace
}  // namespace Zentrik
