/*
 * Drives one button with simulated taps, presses and moves, then checks the click count, selection
 * state, tint and sprite that result. The fixture puts an image and a recording button on the same
 * object and counts clicks through a subscription. State changes run through an overridable hook,
 * and the tests read the outcome from the button, the image or the recorded lists.
 */
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/testing/WidgetFixture.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace engine {
namespace {

using test::WidgetFixture;

// A derived button that records every visual state it is asked to show, as game buttons that
// recolour their children do.
class StateRecordingButton final : public Button {
public:
    std::vector<SelectionState> states;
    std::vector<bool> instants;

protected:
    // The base call makes the visible change; the two lists then grow together, so the same index
    // in both describes one transition.
    void DoStateTransition(SelectionState state, bool instant) override {
        Button::DoStateTransition(state, instant);
        states.push_back(state);
        instants.push_back(instant);
    }
};

class ButtonTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        _canvas = MakeCanvas("Canvas");
        // The button spans x 100 to 400 and y 100 to 200, so a pointer at (200, 150) hits it and
        // one at (600, 150) misses.
        GameObject* object = MakeWidget("Button", _canvas, {100, 100, 300, 100});
        // Added before the button, which shows its first state as it is created, so the image is
        // already there.
        _image = object->AddComponent<UIImage>();
        _button = object->AddComponent<StateRecordingButton>();
        _clicks = _button->OnClick().Scoped([this] { ++_clickCount; });
    }

    Color Tint() const { return _image->TintColor(); }

    Canvas* _canvas = nullptr;
    UIImage* _image = nullptr;
    StateRecordingButton* _button = nullptr;
    Subscription _clicks;
    int _clickCount = 0;
};

TEST_F(ButtonTest, ClickRaisesOnClickOnlyWhileInteractable) {
    Tap({200, 150});
    EXPECT_EQ(1, _clickCount);

    _button->SetInteractable(false);
    Tap({200, 150});
    EXPECT_EQ(1, _clickCount);

    _button->SetInteractable(true);
    // The group sits on the canvas, above the button: the button's own flag stays true, yet the
    // ancestor disables it.
    _canvas->GetGameObject()->AddComponent<CanvasGroup>()->SetInteractable(false);
    Tap({200, 150});
    EXPECT_EQ(1, _clickCount);
    EXPECT_FALSE(_button->IsInteractable());
    EXPECT_EQ(SelectionState::Disabled, _button->CurrentSelectionState());

    // No pointer event comes before the next check, so lifting the group's block must by itself
    // return the button to Normal.
    _canvas->GetGameObject()->GetComponent<CanvasGroup>()->SetInteractable(true);
    EXPECT_EQ(SelectionState::Normal, _button->CurrentSelectionState());
    Tap({200, 150});
    EXPECT_EQ(2, _clickCount);
}

TEST_F(ButtonTest, TintFollowsTheStateAndFadesOnUnscaledTime) {
    const ColorBlock colors;
    EXPECT_EQ(colors.normal, Tint());

    Press({200, 150});
    EXPECT_EQ(SelectionState::Pressed, _button->CurrentSelectionState());
    Time::SetTimeScale(0.0f);  // menus fade even while the game is stopped
    // The extra 0.05 seconds carries the run past the end of the fade, so the exact final colour
    // can be compared.
    RunSeconds(colors.fadeDuration + 0.05);
    EXPECT_EQ(colors.pressed, Tint());

    // Sliding off the button lets it go back to normal; no click on release outside.
    MoveTo({600, 150});
    EXPECT_EQ(SelectionState::Normal, _button->CurrentSelectionState());
    RunSeconds(colors.fadeDuration + 0.05);
    EXPECT_EQ(colors.normal, Tint());
    Release({600, 150});
    EXPECT_EQ(0, _clickCount);

    _button->SetInteractable(false);
    RunSeconds(colors.fadeDuration + 0.05);
    EXPECT_EQ(colors.disabled, Tint());
    // The image's own colour is untouched: the tint multiplies it.
    EXPECT_EQ(Color::White(), _image->GetColor());
    EXPECT_EQ(colors.disabled, _image->DrawColor());
}

TEST_F(ButtonTest, DerivedButtonsSeeEveryStateChangeThroughTheHook) {
    // Enabled at creation: the first state is shown instantly.
    EXPECT_EQ((std::vector<SelectionState>{SelectionState::Normal}), _button->states);
    EXPECT_TRUE(_button->instants.front());
    _button->states.clear();

    // One tap yields four states, as the pointer enters, presses, releases and leaves; Disabled
    // then comes from the call after it.
    Tap({200, 150});
    _button->SetInteractable(false);
    EXPECT_EQ((std::vector<SelectionState>{SelectionState::Highlighted, SelectionState::Pressed,
                                           SelectionState::Highlighted, SelectionState::Normal,
                                           SelectionState::Disabled}),
              _button->states);
}

TEST_F(ButtonTest, SpriteSwapShowsTheStateSprite) {
    _button->SetTransition(SelectableTransition::SpriteSwap);
    _button->SetSprites({.highlighted = "", .pressed = "button_down", .disabled = "button_off"});
    _image->SetSprite("button");
    Press({200, 150});
    EXPECT_EQ("button_down", _image->ActiveSprite());
    Release({200, 150});
    EXPECT_EQ("button", _image->ActiveSprite());
    _button->SetInteractable(false);
    // The description reports the sprite on show, not the assigned "button".
    nlohmann::json state;
    _image->Describe(state);
    EXPECT_EQ("button_off", state["sprite"]);
}

}  // namespace
}  // namespace engine
