/*
 * Puts the boot canvas together from WidgetKit pieces and hands back pointers to its two moving
 * parts. Build makes the canvas, lays the cover and the title on it, then the bar and the ring, so
 * the cover lies at the back. The bar is moved by a component on its own object, while the ring's
 * fill is left to whoever takes the returned image. Both begin at zero.
 */
#include "content/scene/LoadingScreenBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/SplashTitle.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/services/PreloaderSlider.h"

namespace content {

namespace {

using engine::Vector2;
using Kit = WidgetKit;

// With equal anchors and centred pivots the bar reaches down to -240 - 28 = -268 and the ring up
// to -420 + 55 = -365, which leaves 97 units between them.
constexpr Vector2 kBarAt{0.0f, -240.0f};
constexpr Vector2 kBarSize{720.0f, 56.0f};
constexpr Vector2 kRingAt{0.0f, -420.0f};
constexpr Vector2 kRingSize{110.0f, 110.0f};

}  // namespace

LoadingScreenRefs LoadingScreenBuilder::Build(engine::Scene& scene) const {
    engine::GameObject* canvasObject = scene.CreateGameObject("LoadingScreen");
    canvasObject->AddComponent<engine::Canvas>()->SetSortingOrder(0);
    engine::Transform* root = canvasObject->GetTransform();

    Kit::Cover({.name = "Background", .parent = root, .colour = _assets.Colour("splash")});
    BuildSplashTitle(root, _assets);

    return {.slider = BuildSlider(root), .progress = BuildLoadRing(root)};
}

engine::Slider* LoadingScreenBuilder::BuildSlider(engine::Transform* parent) const {
    engine::UIImage* track = Kit::Image({.name = "PreloaderSlider",
                                         .parent = parent,
                                         .sprite = sprites::kBarTrack,
                                         .position = kBarAt,
                                         .size = kBarSize});
    track->SetRaycastTarget(false);
    engine::RectTransform* area = Kit::Fill({.name = "FillArea", .parent = track->GetTransform()});
    engine::UIImage* fill = Kit::Cover({.name = "Fill",
                                        .parent = area->GetTransform(),
                                        .colour = _assets.Colour("gold"),
                                        .sprite = sprites::kBarFill});
    fill->SetRaycastTarget(false);

    engine::GameObject* object = track->GetGameObject();
    auto* slider = object->AddComponent<engine::Slider>();
    // Progress to look at, not a control.
    slider->SetInteractable(false);
    slider->SetTransition(engine::SelectableTransition::None);
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetValue(0.0f);
    // Added last, once the Slider on the same object has its fill rect and its value, because the
    // component follows the preloader from its creation.
    object->AddComponent<Orvex::PreloaderSlider>();
    return slider;
}

// The track is the parent and the returned fill its child of equal size, so moving the track moves
// both and the fill lies exactly over it.
engine::UIImage* LoadingScreenBuilder::BuildLoadRing(engine::Transform* parent) const {
    engine::UIImage* ring = Kit::Image({.name = "LoadRing",
                                        .parent = parent,
                                        .sprite = sprites::kRingTrack,
                                        .position = kRingAt,
                                        .size = kRingSize,
                                        .colour = _assets.Colour("highlight")});
    ring->SetRaycastTarget(false);
    engine::UIImage* progress = Kit::Image({.name = "Progress",
                                            .parent = ring->GetTransform(),
                                            .sprite = sprites::kRingFill,
                                            .size = kRingSize,
                                            .colour = _assets.Colour("textLight")});
    progress->SetType(engine::ImageType::Filled);
    progress->SetFillMethod(engine::FillMethod::Radial360);
    progress->SetFillOrigin(2);  // from the top, clockwise
    // 0 draws nothing and 1 the full circle; 0.25 would light the quarter from twelve to three
    // o'clock. The amount counts only while the type is Filled.
    progress->SetFillAmount(0.0f);
    progress->SetRaycastTarget(false);
    return progress;
}

}  // namespace content
