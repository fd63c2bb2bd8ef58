/*
 * Drives a ScrollRect with simulated presses, moves and releases, and with direct calls, then
 * checks where the content comes to rest. Each test starts from SetUp's unscrolled list with
 * horizontal scrolling and inertia off, and switches on what it needs. Most results are read back
 * as the content's anchored y, which runs from 0 at the top to 1000 at the end: 1500 of content
 * less the 500 of viewport.
 */
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using test::WidgetFixture;

// A 500 x 500 viewport over a 500 x 1500 list that scrolls vertically.
class ScrollRectTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* view = MakeWidget("View", canvas, {0, 0, 500, 500});
        view->AddComponent<UIImage>();
        _scroll = view->AddComponent<ScrollRect>();
        _content =
            MakeWidget("Content", view->GetTransform(), {0, 0, 500, 1500})->GetComponent<RectTransform>();
        _scroll->SetContent(_content);
        _scroll->SetHorizontal(false);
        _scroll->SetInertia(false);
    }

    // Goes through the midpoint before the end point, so the scroll sees two moves. The total
    // travel is still to minus from: y 400 to 100 carries the content 300.
    void Drag(Vector2 from, Vector2 to) {
        Press(from);
        MoveTo(Vector2::Lerp(from, to, 0.5f));
        MoveTo(to);
        Release(to);
    }
    float ContentY() const { return _content->AnchoredPosition().y; }

    ScrollRect* _scroll = nullptr;
    RectTransform* _content = nullptr;
};

TEST_F(ScrollRectTest, ContentFollowsTheFingerWithinTheViewportBounds) {
    Drag({250, 400}, {250, 100});
    EXPECT_FLOAT_EQ(300.0f, ContentY());
    Drag({250, 100}, {250, 400});  // back to the top, and no further
    EXPECT_FLOAT_EQ(0.0f, ContentY());
    // Down 100 and up 100 returns to 0. The third drag would then take the content to -150, and
    // the clamp holds it at the top.
    Drag({250, 400}, {250, 300});
    Drag({250, 300}, {250, 400});
    Drag({250, 300}, {250, 450});
    EXPECT_FLOAT_EQ(0.0f, ContentY());
    Drag({250, 450}, {250, -3000});  // far past the end: the last 500 stay in view
    EXPECT_FLOAT_EQ(1000.0f, ContentY());
}

TEST_F(ScrollRectTest, ALockedAxisDoesNotMove) {
    // The finger travels -350 in x and -50 in y, and only the y part reaches the content.
    Drag({400, 250}, {50, 200});
    EXPECT_FLOAT_EQ(0.0f, _content->AnchoredPosition().x);
    EXPECT_FLOAT_EQ(50.0f, ContentY());

    _scroll->SetVertical(false);
    _scroll->SetHorizontal(true);
    Drag({250, 400}, {250, 100});
    EXPECT_FLOAT_EQ(50.0f, ContentY());
    // Horizontally the content exactly fits, so clamping holds it in place.
    EXPECT_FLOAT_EQ(0.0f, _content->AnchoredPosition().x);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromBottomToTop) {
    EXPECT_FLOAT_EQ(1.0f, _scroll->NormalizedPosition().y);
    EXPECT_FLOAT_EQ(0.0f, _scroll->NormalizedPosition().x);  // fits: nothing to scroll
    // Position 1 is the top, so 0.25 leaves three quarters of the 1000 range scrolled: (1 - 0.25)
    // * 1000 = 750.
    _scroll->SetNormalizedPosition({0.0f, 0.25f});
    EXPECT_FLOAT_EQ(750.0f, ContentY());
    _scroll->SetNormalizedPosition({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(1000.0f, ContentY());
    nlohmann::json state;
    _scroll->Describe(state);
    EXPECT_EQ(nlohmann::json({0.0, 0.0}), state["normalizedPosition"]);
}

TEST_F(ScrollRectTest, RevealMovesTheContentTheLeastThatShowsTheChild) {
    auto row = [this](const char* name, float top, float height) {
        return MakeWidget(name, _content->GetTransform(), {0, top, 500, height})
            ->GetComponent<RectTransform>();
    };
    RectTransform* seen = row("Seen", 100, 100);
    RectTransform* below = row("Below", 900, 100);
    RectTransform* last = row("Last", 1400, 100);
    RectTransform* tall = row("Tall", 200, 800);

    EXPECT_TRUE(_scroll->Shows(*seen));
    EXPECT_FALSE(_scroll->Shows(*below));
    _scroll->Reveal(*seen);
    EXPECT_FLOAT_EQ(0.0f, ContentY()) << "already in view";
    // The row spans 900..1000 and the view 0..500, so the least move puts 1000 at the bottom edge:
    // 1000 - 500 = 500.
    _scroll->Reveal(*below);
    EXPECT_FLOAT_EQ(500.0f, ContentY()) << "its bottom edge at the viewport's";
    EXPECT_TRUE(_scroll->Shows(*below));
    _scroll->Reveal(*seen);
    EXPECT_FLOAT_EQ(100.0f, ContentY()) << "its top edge at the viewport's";
    _scroll->Reveal(*last);
    EXPECT_FLOAT_EQ(1000.0f, ContentY());
    // The row spans 200..1000 and its 800 cannot fit into 500, so its top decides the position.
    _scroll->Reveal(*tall);
    EXPECT_FLOAT_EQ(200.0f, ContentY()) << "too tall: its top in view";
}

TEST_F(ScrollRectTest, WithInertiaTheContentCoastsToAStopAtTheEdge) {
    _scroll->SetInertia(true);
    Press({250, 450});
    for (float y = 430; y >= 250; y -= 30) MoveTo({250, y});
    Release({250, 250});
    float released = ContentY();
    RunFrames(5);
    EXPECT_GT(ContentY(), released);
    RunSeconds(10.0);
    // An exact zero: the speed has to end at a real stop, not merely decay towards one.
    EXPECT_EQ(Vector2{}, _scroll->Velocity());
    EXPECT_LE(ContentY(), 1000.0f);
    float settled = ContentY();
    RunFrames(10);
    EXPECT_EQ(settled, ContentY());
}

}  // namespace
}  // namespace engine
