/*
 * Builds widgets from definitions and reads the resulting components back. This pins down which
 * values a definition sets, which defaults fill the gaps, how a caption is sized and coloured, and
 * which definitions trip the kit's assertions. Caption colours belong to the kit rather than to a
 * widget, so the test that changes them has to put the shipped ones back.
 */
#include "content/scene/WidgetKit.h"

#include "content/scene/SceneAssets.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/AssertCapture.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

#include <gtest/gtest.h>

#include <string_view>

namespace content {
namespace {

using Kit = WidgetKit;

class WidgetKitTest : public engine::test::EngineFixture {
protected:
    // Spawns a new "Screen" on each call, so two widgets made in one test do not share a parent.
    engine::Transform* Parent() { return Spawn("Screen")->GetTransform(); }
};

TEST_F(WidgetKitTest, ALabelTakesWhatItsDefinitionNamesAndDefaultsTheRest) {
    engine::Text* label = Kit::Label({.name = "Title",
                                      .parent = Parent(),
                                      .text = "GREAT CATCH!",
                                      .fontSize = 80,
                                      .anchor = Kit::kTop,
                                      .position = {0, -90},
                                      .size = {840, 120}});
    const engine::RectTransform* rect = label->GetRectTransform();
    EXPECT_EQ(label->GetGameObject()->Name(), "Title");
    EXPECT_EQ(label->GetText(), "GREAT CATCH!");
    EXPECT_EQ(label->FontSize(), 80);
    EXPECT_EQ(rect->AnchorMin(), Kit::kTop);
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{0, -90}));
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{840, 120}));
    EXPECT_EQ(label->GetColor(), engine::Color::White());
    EXPECT_FALSE(label->RaycastTarget()) << "a label never takes a touch";

    // Leaves out anchor and position to show their defaults: centred, with no offset.
    const engine::UIImage* image = Kit::Image({.name = "Coin", .parent = Parent(), .size = {100, 100}});
    EXPECT_EQ(image->GetRectTransform()->AnchorMin(), Kit::kCentre);
    EXPECT_EQ(image->GetRectTransform()->AnchoredPosition(), (engine::Vector2{}));
}

TEST_F(WidgetKitTest, AButtonsCaptionSitsInsideItsPlate) {
    engine::Button* button = Kit::Button({.name = "ClaimCoins",
                                          .parent = Parent(),
                                          .caption = "CLAIM",
                                          .fontSize = 64,
                                          .position = {0, -540},
                                          .size = {520, 150}});
    // Must be checked for null before use, since a button made without a caption has none, as the
    // second half of this test shows.
    const engine::Text* caption = Kit::Caption(button);
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetText(), "CLAIM");
    EXPECT_EQ(caption->FontSize(), 64);
    // The caption is smaller than its 520 by 150 plate: 56 less in width and 48 less in height,
    // which leaves a margin of 28 at each side and 24 above and below if it is centred.
    EXPECT_EQ(caption->GetRectTransform()->SizeDelta(), (engine::Vector2{464, 102}));

    engine::Button* plain = Kit::Button({.name = "ToysButton", .parent = Parent(), .size = {170, 170}});
    EXPECT_EQ(Kit::Caption(plain), nullptr) << "no caption, no caption child";
}

TEST_F(WidgetKitTest, ACaptionTakesTheColourOfItsPlate) {
    const engine::Color ink{0.1f, 0.2f, 0.3f, 1.0f};
    Kit::SetCaptionColours({{"button_green", ink}});
    // Builds a fresh button on the given plate and returns its caption's colour, so each call sees
    // the colours set at that moment.
    auto captionOn = [this](std::string_view plate) {
        return Kit::Caption(Kit::Button({.name = "B",
                                         .parent = Parent(),
                                         .sprite = plate,
                                         .caption = "GO",
                                         .size = {300, 150}}))
            ->GetColor();
    };
    EXPECT_EQ(captionOn("button_green"), ink);
    EXPECT_EQ(captionOn("button_blue"), engine::Color::White()) << "a plate not listed";
    // Without this, later tests in the same process would build captions with the test's colours.
    // The expectations above are non-fatal, so this line runs even when one fails; a fatal
    // assertion there could skip it.
    Kit::SetCaptionColours(SceneAssets::Load().CaptionColours());
}

TEST_F(WidgetKitTest, ADefinitionWithoutANameOrParentOrFontSizeBreaksTheKitsContract) {
    // Has to exist before the first bad definition, so that the broken assertions are recorded and
    // the test can carry on to the next one.
    engine::test::AssertCapture capture;
    Kit::Rect({.parent = Parent()});
    // The string is the text of the failed condition, so rewording that condition in the kit means
    // changing it here too. Each definition in this test breaks one rule and meets the others
    // checked here, which ties the failure to its cause.
    EXPECT_TRUE(capture.Caught("!name.empty()"));
    Kit::Image({.name = "Orphan"});
    EXPECT_TRUE(capture.Caught("parent != nullptr"));
    Kit::Label({.name = "Tiny", .parent = Parent(), .fontSize = 0});
    EXPECT_TRUE(capture.Caught("def.fontSize > 0"));
    // One negative side is enough to fail; a size of zero would satisfy the condition.
    Kit::Rect({.name = "Inside out", .parent = Parent(), .size = {-1, 10}});
    EXPECT_TRUE(capture.Caught("def.size.x >= 0.0f && def.size.y >= 0.0f"));
}

}  // namespace
}  // namespace content
