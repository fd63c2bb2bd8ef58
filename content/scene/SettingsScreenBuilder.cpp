/*
 * Builds the settings panel from the layout's "settings" section and wires its buttons to a
 * SettingsUI. Build creates the visuals first, because the SettingsUI takes the canvas group and
 * the two switch images as its scene data, and subscribes the button clicks at the end.
 * BuildOpenButton makes the gear elsewhere in the UI and needs the SettingsUI that Build returned.
 * Both read sizes and positions from the same section, so an edit there can move things in two
 * places.
 */
#include "content/scene/SettingsScreenBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/ProductSettings.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"
#include "game/screens/SettingsUI.h"

#include <string>

namespace content {

namespace {

using Kit = WidgetKit;
namespace s = sprites;

// Returns a copy of the section, or an empty object when the layout has none, so the callers'
// Require lookups still have an object to search.
nlohmann::json SettingsLayout(const SceneAssets& assets) {
    return assets.Layout().value("settings", nlohmann::json::object());
}

}  // namespace

Zentrik::SettingsUI* SettingsScreenBuilder::Build(engine::Transform* screen) const {
    const nlohmann::json layout = SettingsLayout(_assets);
    engine::RectTransform* groupRect = Kit::Fill({.name = "SettingsGroup", .parent = screen});
    auto* group = groupRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // The group starts fully transparent. It holds the shade and the panel, so this one alpha
    // covers both, and it is passed to the SettingsUI as `canvasGroup`.
    group->SetAlpha(0.0f);
    engine::Transform* body = groupRect->GetTransform();
    Kit::Cover({.name = "Shade", .parent = body, .colour = _assets.Colour("panelShade")});
    engine::Transform* panel = Kit::Image({.name = "Panel",
                                           .parent = body,
                                           .sprite = s::kPanel,
                                           .size = RequireVector2(layout, "panelSize")})
                                   ->GetTransform();
    // The title is centred, so the room the close button takes on the right is also given up on
    // the left, hence the factor 2. With a panel 800 wide, a close button 100 wide and a close x
    // of -20, the button takes 100 + 20 = 120 and the title gets 800 - 240 = 560. A close x is
    // negative when it moves inwards from the right corner.
    Kit::Label(
        {.name = "Title",
         .parent = panel,
         .text = _assets.Text("settingsTitle"),
         .fontSize = Require<int>(layout, "titleFontSize"),
         .anchor = Kit::kTop,
         .position = {0, Require<float>(layout, "titleY")},
         // Clear of the close button in the panel's corner (placed in from it).
         .size = {RequireVector2(layout, "panelSize").x - 2.0f * (RequireVector2(layout, "closeSize").x -
                                                                  RequireVector2(layout, "closePosition").x),
                  120},
         .colour = _assets.Colour("textDark")});

    const engine::Vector2 switchSize = RequireVector2(layout, "switchSize");
    // The spacing is measured between the two switch positions, and each sits half of it from the
    // panel's middle: a spacing of 300 puts sound at x = -150 and vibration at x = 150.
    const float switchHalfSpacing = Require<float>(layout, "switchSpacing") / 2.0f;
    const float switchY = Require<float>(layout, "switchY");
    const engine::Vector2 iconSize = RequireVector2(layout, "iconSize");
    // Returns the button together with its icon, since the two go different ways: the button's
    // click is subscribed below, while the image goes to the SettingsUI along with its on and off
    // sprite names.
    auto switchButton = [&](const char* name, float x, std::string_view icon) {
        engine::Button* button = Kit::Button({.name = name,
                                              .parent = panel,
                                              .sprite = s::kButtonBlue,
                                              .position = {x, switchY},
                                              .size = switchSize});
        engine::UIImage* image =
            Kit::Image({.name = "Icon", .parent = button->GetTransform(), .sprite = icon, .size = iconSize});
        // The icon lies over the button, so it is kept out of raycasts and the press lands on the
        // button beneath.
        image->SetRaycastTarget(false);
        return std::pair{button, image};
    };
    // Both switches are built with their "on" icon, whatever the player's stored choice may be;
    // this builder doesn't look it up.
    auto [sound, soundImage] = switchButton("SoundButton", -switchHalfSpacing, s::kIconSoundOn);
    auto [vibro, vibroImage] = switchButton("VibroButton", switchHalfSpacing, s::kIconVibrationOn);

    const engine::Vector2 linkSize = RequireVector2(layout, "linkSize");
    const auto linkY = Require<std::vector<float>>(layout, "linkY");
    // `row` picks the link's height from `linkY`. A row beyond the list falls back to 0, the
    // panel's middle: with two heights listed, rows 0 and 1 use them and the rate link, row 2,
    // sits at y = 0. A list that is too short can thus make links overlap without an error.
    auto linkButton = [&](const char* name, std::size_t row, const char* caption, std::string_view sprite) {
        return Kit::Button({.name = name,
                            .parent = panel,
                            .sprite = sprite,
                            .caption = _assets.Text(caption),
                            .fontSize = Require<int>(layout, "linkFontSize"),
                            .position = {0, row < linkY.size() ? linkY[row] : 0.0f},
                            .size = linkSize});
    };
    engine::Button* instagram = linkButton("InstagramButton", 0, "settingsInstagram", s::kButtonOrange);
    engine::Button* facebook = linkButton("FacebookButton", 1, "settingsFacebook", s::kButtonBlue);
    engine::Button* rate = linkButton("RateButton", 2, "settingsRate", s::kButtonGreen);

    const engine::Vector2 closeSize = RequireVector2(layout, "closeSize");
    engine::Button* close = Kit::Button({.name = "CloseButton",
                                         .parent = panel,
                                         .sprite = s::kIconClose,
                                         .anchor = Kit::kTopRight,
                                         .position = RequireVector2(layout, "closePosition"),
                                         .size = closeSize});

    const ProductSettings product = ProductSettings::From(_assets);
    // The component goes on the root passed in, not on the group, so the group stays a child that
    // it controls through the scene data.
    auto* settings = screen->GetGameObject()->AddComponent<Zentrik::SettingsUI>();
    settings->SetSceneData({
        .canvasGroup = group,
        .imageSoundButton = soundImage,
        .imageVibroButton = vibroImage,
        .soundOn = std::string(s::kIconSoundOn),
        .soundOff = std::string(s::kIconSoundOff),
        .vibroOn = std::string(s::kIconVibrationOn),
        .vibroOff = std::string(s::kIconVibrationOff),
        .instagramPage = product.instagramPage,
        .facebookPage = product.facebookPage,
        .storeLink = product.StoreLink(),
    });
    // Subscribed here and not where the buttons are made, because the SettingsUI they call doesn't
    // exist until the visuals are complete.
    sound->OnClick().Subscribe(settings, &Zentrik::SettingsUI::Mute);
    vibro->OnClick().Subscribe(settings, &Zentrik::SettingsUI::MuteVibro);
    instagram->OnClick().Subscribe(settings, &Zentrik::SettingsUI::OpenInstagram);
    facebook->OnClick().Subscribe(settings, &Zentrik::SettingsUI::OpenFacebook);
    rate->OnClick().Subscribe(settings, &Zentrik::SettingsUI::Rate);
    close->OnClick().Subscribe(settings, &Zentrik::SettingsUI::Hide);
    return settings;
}

// Call this after Build, with the SettingsUI it returned. The gear's icon uses the same `iconSize`
// as the two switches, so changing that value resizes all three icons.
engine::Button* SettingsScreenBuilder::BuildOpenButton(engine::Transform* parent,
                                                       Zentrik::SettingsUI* settings) const {
    const nlohmann::json layout = SettingsLayout(_assets);
    engine::Button* button = Kit::Button({.name = "SettingsButton",
                                          .parent = parent,
                                          .sprite = s::kButtonRound,
                                          .anchor = Kit::kTopLeft,
                                          .position = RequireVector2(layout, "buttonPosition"),
                                          .size = RequireVector2(layout, "buttonSize")});
    Kit::Image({.name = "Icon",
                .parent = button->GetTransform(),
                .sprite = s::kIconSettings,
                .size = RequireVector2(layout, "iconSize")})
        ->SetRaycastTarget(false);
    button->OnClick().Subscribe(settings, &Zentrik::SettingsUI::Show);
    return button;
}

}  // namespace content
