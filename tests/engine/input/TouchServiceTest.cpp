/*
 * Checks which touches the service passes on to the world and which ones widgets keep. The fixture
 * installs the service, records its start and held signals in two lists, and places an image that
 * blocks touches near the bottom of a canvas. The tests then press, move and release in reference
 * units and compare the lists, which hold screen units at half that scale. Whether a touch is the
 * world's is settled where it starts and stays so until it ends.
 */
#include "engine/input/TouchService.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <functional>
#include <vector>

namespace engine {
namespace {

using test::WidgetFixture;

class TouchServiceTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        TouchService::Install();
        _started = TouchService::TouchStarted().Scoped([this](Vector2 at) { _starts.push_back(at); });
        _held = TouchService::TouchHeld().Scoped([this](Vector2 at) { _holds.push_back(at); });
        _canvas = MakeCanvas("Canvas");
        // Covers x 0 to 400 and y 1600 to 1800, so the tests' point 200, 1700 is its centre and
        // 540, 600 is well clear of it.
        _button = MakeWith<UIImage>("UpgradeButton", _canvas, {0, 1600, 400, 200});
    }

    void TearDown() override {
        // The service goes while the base fixture is still up. The two subscriptions are members
        // and last until the fixture object itself is destroyed.
        TouchService::Uninstall();
        WidgetFixture::TearDown();
    }

    Subscription _started;
    Subscription _held;
    std::vector<Vector2> _starts;
    std::vector<Vector2> _holds;
    Canvas* _canvas = nullptr;
    UIImage* _button = nullptr;
};

TEST_F(TouchServiceTest, ATouchAwayFromWidgetsStartsOnceAndIsHeldEveryFrame) {
    Press({540, 600});
    EXPECT_EQ((std::vector<Vector2>{{270, 300}}), _starts);
    EXPECT_EQ(1u, _holds.size());  // the start's own frame
    RunFrames(3);
    // One report from the press and one from each of the three frames. The move below adds a
    // fifth, and the release adds none.
    EXPECT_EQ(4u, _holds.size());
    // Held follows the finger, over widgets too: the touch is the world's.
    MoveTo({200, 1700});
    EXPECT_EQ((Vector2{100, 850}), _holds.back());
    EXPECT_TRUE(TouchService::IsTouching());
    Release({200, 1700});
    RunFrames(3);
    EXPECT_EQ(5u, _holds.size());
    EXPECT_EQ(1u, _starts.size());
    EXPECT_FALSE(TouchService::IsTouching());
}

TEST_F(TouchServiceTest, ATouchThatStartsOverABlockingWidgetIsNotSent) {
    Press({200, 1700});
    RunFrames(3);
    MoveTo({540, 600});  // sliding off the button does not hand the touch to the world
    RunFrames(3);
    Release({540, 600});
    EXPECT_TRUE(_starts.empty());
    EXPECT_TRUE(_holds.empty());

    Tap({540, 600});  // the next touch away from the button is
    EXPECT_EQ(1u, _starts.size());
}

TEST_F(TouchServiceTest, WidgetsThatLetThePointerThroughDoNotBlock) {
    // A way to let touches through and the step that reverses it, so that each case starts with a
    // blocking button.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<void()> undo;
    };
    const Case cases[] = {
        {"not a raycast target", [this] { _button->SetRaycastTarget(false); },
         [this] { _button->SetRaycastTarget(true); }},
        {"canvas without raycaster",
         [this] { _canvas->GetGameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false); },
         [this] { _canvas->GetGameObject()->GetComponent<GraphicRaycaster>()->SetEnabled(true); }},
        {"group lets it through",
         [this] { _canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); },
         [this] { Object::DestroyImmediate(_canvas->GetGameObject()->GetComponent<CanvasGroup>()); }},
        {"hidden button", [this] { _button->GetGameObject()->SetActive(false); },
         [this] { _button->GetGameObject()->SetActive(true); }},
    };
    // The first tap must reach the world. The second, after the undo, must be blocked, so the
    // count stays at 1 instead of reaching 2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _starts.clear();
        c.change();
        Tap({200, 1700});
        EXPECT_EQ(1u, _starts.size());
        c.undo();
        Tap({200, 1700});
        EXPECT_EQ(1u, _starts.size()) << "blocks again once undone";
    }
}

}  // namespace
}  // namespace engine
