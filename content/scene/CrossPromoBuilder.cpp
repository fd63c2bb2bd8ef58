/*
 * Builds the cross-promotion tile and the two cheat zones from WidgetKit widgets, with positions
 * and sizes read from the layout JSON. Build nests the video rectangle and the name label inside
 * one button, puts the player and the CrossPromo component on that button's object, and then hands
 * the component its widgets. BuildCheatZones is independent of Build and shares only the asset
 * source with it.
 */
#include "content/scene/CrossPromoBuilder.h"

#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"
#include "game/core/CheatEncryptedEvents.h"
#include "game/core/Cheat_Button.h"
#include "game/screens/CrossPromo.h"
#include "platform/VideoPlayer.h"

namespace content {

namespace {

using Kit = WidgetKit;

// The texture the tile's player fills and its raw image shows.
constexpr const char* kVideoTexture = "cross_promo_video";

}  // namespace

Zentrik::CrossPromo* CrossPromoBuilder::Build(engine::Transform* parent) const {
    // Without a "crossPromo" section this is an empty object, so a missing section is met by the
    // required lookups below and not here.
    const nlohmann::json layout = _assets.Layout().value("crossPromo", nlohmann::json::object());
    engine::Button* tile = Kit::Button({.name = "CrossPromo",
                                        .parent = parent,
                                        .sprite = "promo_frame",
                                        .anchor = Kit::kTopLeft,
                                        .position = RequireVector2(layout, "position"),
                                        .size = RequireVector2(layout, "size")});
    engine::RectTransform* video = Kit::Rect({.name = "RawImage",
                                              .parent = tile->GetTransform(),
                                              .anchor = Kit::kTop,
                                              .position = RequireVector2(layout, "videoPosition"),
                                              .size = RequireVector2(layout, "videoSize")});
    auto* rawImage = video->GetGameObject()->AddComponent<engine::RawImage>();
    // The video lies on top of the tile, so it must not catch touches meant for the button beneath
    // it.
    rawImage->SetRaycastTarget(false);
    // Shown once it has a picture: a raw image without a texture is a plain white rectangle.
    video->GetGameObject()->SetActive(false);
    engine::Text* name = Kit::Label({.name = "GameName",
                                     .parent = tile->GetTransform(),
                                     .fontSize = Require<int>(layout, "nameFontSize"),
                                     .anchor = Kit::kBottom,
                                     .position = RequireVector2(layout, "namePosition"),
                                     .size = RequireVector2(layout, "nameSize"),
                                     .colour = _assets.Colour("gold")});
    auto* player = tile->GetGameObject()->AddComponent<platform::VideoPlayer>();
    // Player and raw image are tied only by this texture name; the raw image is given no texture
    // here.
    player->SetSceneData({.textureName = kVideoTexture, .isLooping = true});
    auto* promo = tile->GetGameObject()->AddComponent<Zentrik::CrossPromo>();
    // Wired last, once each widget the component points to exists.
    promo->SetSceneData({.rawImage = rawImage, .videoPlayer = player, .gameName = name, .button = tile});
    // The whole tile is switched off after wiring; the returned component is how the caller
    // reaches it again.
    tile->GetGameObject()->SetActive(false);
    return promo;
}

// Both zones share one size and one colour and differ only in corner, position and the component
// that reacts.
void CrossPromoBuilder::BuildCheatZones(engine::Transform* parent) const {
    const nlohmann::json layout = _assets.Layout().value("cheatZones", nlohmann::json::object());
    const engine::Vector2 size = RequireVector2(layout, "size");
    // The zones have no sprite, so the alpha of this colour entry alone decides whether a player
    // can see them.
    const engine::Color invisible = _assets.Colour("cheatZone");
    engine::UIImage* events = Kit::Image({.name = "CheatEncryptedEvents",
                                          .parent = parent,
                                          .anchor = Kit::kTopLeft,
                                          .position = RequireVector2(layout, "eventZone"),
                                          .size = size,
                                          .colour = invisible});
    events->GetGameObject()->AddComponent<Zentrik::CheatEncryptedEvents>();
    engine::UIImage* cheat = Kit::Image({.name = "Cheat_Button",
                                         .parent = parent,
                                         .anchor = Kit::kTopRight,
                                         .position = RequireVector2(layout, "cheatZone"),
                                         .size = size,
                                         .colour = invisible});
    cheat->GetGameObject()->AddComponent<Zentrik::Cheat_Button>();
}

}  // namespace content
