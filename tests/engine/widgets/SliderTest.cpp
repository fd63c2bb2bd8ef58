/*
 * Checks a slider running from 0 to 10 in three ways: values set from code, the fill rectangle's
 * anchors, and pointer input. SetUp nests the fill in an area that covers the whole slider, so the
 * fill's anchors read directly as fractions of the slider. Values reported by the change event
 * collect in _seen, in order.
 */
#include "engine/widgets/Slider.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <vector>

namespace engine {
namespace {

using test::WidgetFixture;

class SliderTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        Canvas* canvas = MakeCanvas("Canvas");
        GameObject* object = MakeWidget("Slider", canvas, {100, 100, 800, 60});
        object->AddComponent<UIImage>();
        _slider = object->AddComponent<Slider>();
        GameObject* area = Spawn("FillArea", object->GetTransform());
        RectTransform::Ensure(area)->FillParent();
        _fill = RectTransform::Ensure(Spawn("Fill", area->GetTransform()));
        _fill->FillParent();
        _slider->SetFillRect(_fill);
        _slider->SetMaxValue(10.0f);
        // Subscribed after the maximum is set, so _seen holds only what the tests themselves
        // cause.
        _changes = _slider->OnValueChanged().Scoped([this](float value) { _seen.push_back(value); });
    }

    Slider* _slider = nullptr;
    RectTransform* _fill = nullptr;
    Subscription _changes;
    std::vector<float> _seen;
};

TEST_F(SliderTest, ValuesAreClampedRoundedAndReportedWhenTheyChange) {
    struct Case {
        float set;
        bool whole;
        float expected;
    };
    const Case cases[] = {{3.25f, false, 3.25f}, {-5.0f, false, 0.0f}, {15.0f, false, 10.0f},
                          {3.6f, true, 4.0f},    {4.4f, true, 4.0f},   {10.0f, true, 10.0f}};
    // The cases share one slider and build on each other: 4.4 is silent only because 3.6 has just
    // left the value at 4. Reordering them changes the expected list below.
    for (const Case& c : cases) {
        _slider->SetWholeNumbers(c.whole);
        _slider->SetValue(c.set);
        EXPECT_EQ(c.expected, _slider->Value()) << c.set;
    }
    // 4.4 rounded to the 4 already held raised nothing.
    EXPECT_EQ((std::vector<float>{3.25f, 0.0f, 10.0f, 4.0f, 10.0f}), _seen);
    // Changes the value to 2 of 10, hence 0.2 normalized, while the count of reports stays at
    // five.
    _slider->SetValueWithoutNotify(2.0f);
    EXPECT_EQ(5u, _seen.size());
    EXPECT_FLOAT_EQ(0.2f, _slider->NormalizedValue());
}

TEST_F(SliderTest, FillSpansUpToTheValueInItsDirection) {
    _slider->SetValue(2.5f);
    EXPECT_FLOAT_EQ(0.0f, _fill->AnchorMin().x);
    EXPECT_FLOAT_EQ(0.25f, _fill->AnchorMax().x);
    EXPECT_FLOAT_EQ(1.0f, _fill->AnchorMax().y);  // the other axis is left alone
    // The same quarter is now measured from the right edge, so the fill runs from 1 - 0.25 = 0.75
    // to 1.
    _slider->SetDirection(SliderDirection::RightToLeft);
    EXPECT_FLOAT_EQ(0.75f, _fill->AnchorMin().x);
    EXPECT_FLOAT_EQ(1.0f, _fill->AnchorMax().x);
    _slider->SetDirection(SliderDirection::BottomToTop);
    EXPECT_FLOAT_EQ(0.0f, _fill->AnchorMin().y);
    EXPECT_FLOAT_EQ(0.25f, _fill->AnchorMax().y);
}

TEST_F(SliderTest, PressingAndDraggingSetTheValueUnderThePointer) {
    // The slider spans x 100..900, so 700 gives (700 - 100) / 800 = 0.75, and 0.75 * 10 = 7.5.
    Press({700, 130});  // three quarters along the fill area
    EXPECT_FLOAT_EQ(7.5f, _slider->Value());
    MoveTo({300, 130});  // a slider drags from the first move
    EXPECT_FLOAT_EQ(2.5f, _slider->Value());
    MoveTo({2000, 130});
    EXPECT_FLOAT_EQ(10.0f, _slider->Value());
    Release({2000, 130});

    // An accepted press at 300 would give 2.5, so a value still at 10 shows that the press was
    // ignored.
    _slider->SetInteractable(false);
    Press({300, 130});
    Release({300, 130});
    EXPECT_FLOAT_EQ(10.0f, _slider->Value());
}

}  // namespace
}  // namespace engine
