/*
 * Builds the consent window on its own canvas: a blocker, a card with a title, a text with
 * tappable links, and the accept and reject buttons. The link tags in the text are first wrapped
 * in colour and underline tags, using the palette colour turned into hex. Sizes and timings come
 * from the layout's consent entry, texts and colours from the assets, and link targets from the
 * product data. The window object is switched off while its press feel and consent component are
 * set up, then switched on as the last step.
 */
#include "content/scene/ConsentWindowBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/ButtonBehavioursBuilder.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/screens/GDPRWindowLinksClickHandler.h"
#include "game/screens/GdprConsentWindow.h"
#include "game/ui/UIFadeTransition.h"
#include "game/ui/UIScaleTransition.h"

#include <fmt/format.h>

#include <cmath>

namespace content {

namespace {

using Kit = WidgetKit;

// Gives a hash sign and eight hex digits in the order red, green, blue, alpha. Channels are
// clamped to 0 to 1 and rounded, so 0.5 becomes 127.5, then 128, written 80.
std::string Hex(engine::Color colour) {
    auto byte = [](float channel) {
        return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
    };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(colour.r), byte(colour.g), byte(colour.b),
                       byte(colour.a));
}

// Edits the text in place. The search resumes after the inserted text, because the replacement may
// contain `from` itself, as both calls in StyleLinks do, and would otherwise be matched again
// forever. `from` must not be empty.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

// Opens colour, underline and link in that order and closes them in reverse, so the tags stay
// properly nested. Text without links comes back unchanged.
std::string ConsentWindowBuilder::StyleLinks(std::string text, const std::string& linkColour) {
    ReplaceAll(text, "<link=", "<color=" + linkColour + "><u><link=");
    ReplaceAll(text, "</link>", "</link></u></color>");
    return text;
}

Zentrik::GdprConsentWindow* ConsentWindowBuilder::Build(engine::Scene& scene) const {
    const nlohmann::json layout = _assets.Layout().value("consent", nlohmann::json::object());
    engine::GameObject* canvasObject = scene.CreateGameObject("GdprConsentCanvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(kSortingOrder);
    canvasObject->AddComponent<engine::GraphicRaycaster>();

    engine::RectTransform* root =
        Kit::Fill({.name = "GdprConsentWindow", .parent = canvasObject->GetTransform()});
    engine::GameObject* window = root->GetGameObject();
    window->AddComponent<engine::CanvasGroup>();
    // The fade works on the whole window, blocker included, while the scale transition further
    // down sits on the card alone.
    window->AddComponent<Orvex::UI::UIFadeTransition>();
    Kit::Cover({.name = "Blocker", .parent = root->GetTransform(), .colour = _assets.Colour("blocker")});

    engine::UIImage* card = Kit::Image({.name = "Card",
                                        .parent = root->GetTransform(),
                                        .sprite = sprites::kPanel,
                                        .size = RequireVector2(layout, "cardSize")});
    const float startScale = Require<float>(layout, "startScale");
    // Only x and y start scaled; z stays at 1.
    card->GetGameObject()->AddComponent<Pelmark::UI::UIScaleTransition>()->SetStartScale(
        {startScale, startScale, 1.0f});
    engine::Transform* t = card->GetTransform();
    const engine::Color dark = _assets.Colour("textDark");
    Kit::Label({.name = "Title",
                .parent = t,
                .text = _assets.Text("consentTitle"),
                .fontSize = 72,
                .anchor = Kit::kTop,
                .position = {0, -110},
                .size = {840, 110},
                .colour = dark});
    engine::Text* text =
        Kit::Label({.name = "TextWithLinks",
                    .parent = t,
                    .text = StyleLinks(_assets.Text("consentText"), Hex(_assets.Colour("link"))),
                    .fontSize = 50,
                    .anchor = Kit::kTop,
                    .position = {0, -420},
                    .size = RequireVector2(layout, "textSize"),
                    .colour = dark,
                    .alignment = engine::TextAnchor::UpperCenter});
    // The text has to receive touches itself, or taps on its links would not reach the click
    // handler.
    text->SetRaycastTarget(true);
    text->GetGameObject()->AddComponent<Zentrik::GDPRWindowLinksClickHandler>()->SetSceneData({
        .textWithLinks = text,
        .OurAppsAndroidLink = _product.ourAppsAndroidLink,
        .OurAppsIOSLink = _product.ourAppsIOSLink,
        .WeLink = _product.weLink,
        .PartnersLink = _product.partnersLink,
    });
    const engine::Vector2 buttonSize = RequireVector2(layout, "buttonSize");
    engine::Button* accept = Kit::Button({.name = "AcceptButton",
                                          .parent = t,
                                          .sprite = sprites::kButtonGreen,
                                          .caption = _assets.Text("consentAccept"),
                                          .anchor = Kit::kBottom,
                                          .position = {0, 300},
                                          .size = buttonSize});
    // Same width as the accept button but four fifths of its height: 150 becomes 120.
    engine::Button* reject = Kit::Button({.name = "RejectButton",
                                          .parent = t,
                                          .sprite = sprites::kButtonBlue,
                                          .caption = _assets.Text("consentReject"),
                                          .fontSize = 48,
                                          .anchor = Kit::kBottom,
                                          .position = {0, 130},
                                          .size = {buttonSize.x, buttonSize.y * 0.8f}});

    // Held inactive until its data is set: the window registers itself, and starts hidden, when it
    // comes alive.
    window->SetActive(false);
    // Runs after both buttons are created, and finds them although the window is inactive.
    ButtonBehavioursBuilder(_assets).GivePressFeel(window->GetTransform());
    auto* consent = window->AddComponent<Zentrik::GdprConsentWindow>();
    // The durations and the button references are two separate sets of data, and both must be in
    // place before the window is activated below.
    consent->SetGroupData({.showTransitionDuration = Require<float>(layout, "showDuration"),
                           .hideTransitionDuration = Require<float>(layout, "hideDuration")});
    consent->SetSceneData({.acceptButton = accept, .rejectButton = reject});
    window->SetActive(true);
    return consent;
}

}  // namespace content
