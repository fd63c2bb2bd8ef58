/*
 * Runs the tween shortcuts on an image and its canvas group frame by frame, checking that they
 * pass through intermediate values, land on their targets and end when the widget is destroyed.
 */
#include "engine/tween/Tween.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "engine/widgets/testing/WidgetFixture.h"

namespace engine {
namespace {

using test::WidgetFixture;

class WidgetTweensTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        _image = MakeWith<UIImage>("Image", MakeCanvas("Canvas"), {0, 0, 100, 100});
    }
    UIImage* _image = nullptr;
};

TEST_F(WidgetTweensTest, ShortcutsReachTheirEndValues) {
    RectTransform* rect = _image->GetRectTransform();
    auto* group = _image->GetGameObject()->AddComponent<CanvasGroup>();
    _image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    WidgetTweens::AnchorPosY(rect, 300.0f, 0.5f);
    WidgetTweens::SizeDelta(rect, {50, 60}, 0.5f);
    WidgetTweens::Fade(group, 0.0f, 0.5f);
    // Fades alpha alone: the red, green and blue set above must come through unchanged.
    WidgetTweens::Fade(_image, 0.25f, 0.5f);
    WidgetTweens::FillAmount(_image, 0.5f, 0.5f);
    RunFrames(10);
    EXPECT_GT(rect->AnchoredPosition().y, 0.0f);
    EXPECT_LT(rect->AnchoredPosition().y, 300.0f);
    // The ten frames already run put this past the 0.5 second duration, so the end values can be
    // compared exactly.
    RunSeconds(0.5);
    EXPECT_EQ((Vector2{0.0f, 300.0f}), rect->AnchoredPosition());
    EXPECT_EQ((Vector2{50, 60}), rect->SizeDelta());
    EXPECT_EQ(0.0f, group->Alpha());
    EXPECT_EQ((Color{0.2f, 0.4f, 0.6f, 0.25f}), _image->GetColor());
    EXPECT_EQ(0.5f, _image->FillAmount());
}

TEST_F(WidgetTweensTest, ATweenDiesWithItsWidget) {
    WidgetTweens::Recolor(_image, Color::Black(), 1.0f);
    EXPECT_EQ(1, Tween::ActiveCount());
    Object::Destroy(_image->GetGameObject());
    // Destroy is followed by two frames before the count is read, giving the tween updates in
    // which to end.
    RunFrames(2);
    EXPECT_EQ(0, Tween::ActiveCount());
    // A null target yields an inactive tween and one logged error.
    EXPECT_FALSE(WidgetTweens::FillAmount(nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_EQ(1, Logged().Count(LogLevel::Error, "WidgetTweens::FillAmount"));
}

}  // namespace
}  // namespace engine
