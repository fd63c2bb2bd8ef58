/*
 * Assembles the popup as a canvas, a covering panel and a card holding two labels and a button,
 * then ties them to an InternetConnectionPopup component. The card hangs under the panel, so
 * switching the panel off hides both. Press feel is added once the button exists, and the
 * component receives its references before the button is wired to dismiss it.
 */
#include "content/scene/ConnectionPopupBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/ButtonBehavioursBuilder.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/services/InternetConnectionPopup.h"

namespace content {

namespace {

using engine::Vector2;
using Kit = WidgetKit;

constexpr Vector2 kCardSize{880.0f, 720.0f};

}  // namespace

Orvex::InternetConnectionPopup* ConnectionPopupBuilder::Build(engine::Scene& scene) const {
    engine::GameObject* root = scene.CreateGameObject("InternetConnectionPopup");
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The frontmost layer the game scene names; before it exists the order alone puts it in front.
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(kSortingOrder);
    // The popup starts hidden in three ways: the canvas is disabled, the panel is inactive and the
    // card has zero scale. Showing it has to undo all three.
    canvas->SetEnabled(false);
    root->AddComponent<engine::GraphicRaycaster>();

    // A raycast target: touches stop here.
    engine::UIImage* panel =
        Kit::Cover({.name = "Panel", .parent = root->GetTransform(), .colour = _assets.Colour("blocker")});
    panel->GetGameObject()->SetActive(false);

    engine::UIImage* card = Kit::Image(
        {.name = "Popup", .parent = panel->GetTransform(), .sprite = sprites::kPanelDark, .size = kCardSize});
    engine::Transform* popup = card->GetTransform();
    // The card starts from nothing, which gives the scale-in its first value.
    popup->SetLocalScale({0.0f, 0.0f, 0.0f});
    const engine::Color gold = _assets.Colour("gold");
    const engine::Color light = _assets.Colour("textLight");
    Kit::Label({.name = "Title",
                .parent = popup,
                .text = _assets.Text("noInternetTitle"),
                .fontSize = 96,
                .position = {0, 220},
                .size = {800, 140},
                .colour = gold});
    Kit::Label({.name = "Caption",
                .parent = popup,
                .text = _assets.Text("noInternetCaption"),
                .fontSize = 48,
                .position = {0, 30},
                .size = {760, 220},
                .colour = light});
    // The game keeps checking by itself; the button lets the player go on offline meanwhile.
    engine::Button* back = Kit::Button({.name = "Back",
                                        .parent = popup,
                                        .sprite = sprites::kButtonGrey,
                                        .caption = _assets.Text("noInternetBack"),
                                        .fontSize = 52,
                                        .position = {0, -220},
                                        .size = {560, 140}});
    // The panel is inactive by now, but the button under it is still found because the search
    // includes inactive objects.
    ButtonBehavioursBuilder(_assets).GivePressFeel(root->GetTransform());
    auto* component = root->AddComponent<Orvex::InternetConnectionPopup>();
    component->SetSceneData(
        {.canvas = canvas, .panel = panel->GetGameObject(), .popup = popup, .back = back});
    // The handler holds a plain pointer to the component. The button is a descendant of the
    // component's own object, so the two belong to one tree.
    back->OnClick().Subscribe([component] { component->Dismiss(); });
    return component;
}

}  // namespace content
