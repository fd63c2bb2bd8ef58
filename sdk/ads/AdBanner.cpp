/*
 * Builds the banner as a tree under its own canvas: a full-width strip, a clickable creative on it
 * and a text label on that. Open wires it all and returns the root's component, which keeps the
 * click callback and the label; SetCreative then just rewrites the label. Open needs the
 * persistent scene to exist.
 */
#include "sdk/ads/AdBanner.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

namespace sdk {

AdBanner* AdBanner::Open(bool atTop, engine::Color background, std::function<void()> onClicked) {
    engine::GameObject* root = engine::SceneManager::PersistentScene()->CreateGameObject("AdBanner");
    auto* banner = root->AddComponent<AdBanner>();
    banner->_onClicked = std::move(onClicked);
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The frontmost layer, whatever layers the game has named.
    canvas->SetSortingLayerName(engine::Canvas::SortingLayers().back());
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetIgnoresSafeArea(true);
    root->AddComponent<engine::GraphicRaycaster>();

    // Serves as both anchor and pivot: y is 1 at the top and 0 at the bottom, so the strip extends
    // inwards from the chosen edge.
    const engine::Vector2 edge = atTop ? engine::Vector2{0.5f, 1.0f} : engine::Vector2{0.5f, 0.0f};
    engine::GameObject* strip = engine::GameObject::Create("Strip", root->GetTransform());
    engine::RectTransform* stripRect = engine::RectTransform::Ensure(strip);
    // Anchors at x 0 and 1 stretch the strip across the canvas, which is why the width in the size
    // delta below is 0.
    stripRect->SetAnchors({0.0f, edge.y}, {1.0f, edge.y});
    stripRect->SetPivot(edge);
    stripRect->SetSizeDelta({0.0f, kHeight});
    auto* fill = strip->AddComponent<engine::UIImage>();
    fill->SetColor(background);
    // The bare strip beside the creative lets touches through to whatever is beneath; only the
    // creative takes them.
    fill->SetRaycastTarget(false);

    engine::GameObject* creative = engine::GameObject::Create("Creative", strip->GetTransform());
    engine::RectTransform* creativeRect = engine::RectTransform::Ensure(creative);
    creativeRect->SetSizeDelta({960.0f, kHeight - 20.0f});
    creative->AddComponent<engine::UIImage>()->SetColor(engine::Color::FromBytes(0x2a, 0x2f, 0x45));
    // The raw pointer relies on the button being a descendant of the banner's own object, so the
    // two are destroyed together.
    creative->AddComponent<engine::Button>()->OnClick().Subscribe([banner] {
        if (banner->_onClicked) banner->_onClicked();
    });

    engine::GameObject* label = engine::GameObject::Create("Label", creative->GetTransform());
    engine::RectTransform::Ensure(label)->FillParent();
    banner->_label = label->AddComponent<engine::Text>();
    banner->_label->SetFontSize(48);
    banner->_label->SetAlignment(engine::TextAnchor::MiddleCenter);
    banner->_label->SetColor(engine::Color::FromBytes(0xff, 0xff, 0xff));
    // The label covers the whole creative, so it is kept out of raycasts and a tap lands on the
    // creative.
    banner->_label->SetRaycastTarget(false);
    return banner;
}

void AdBanner::SetCreative(const std::string& networkName) {
    _label->SetText(networkName + "  |  Ad");
}

}  // namespace sdk
