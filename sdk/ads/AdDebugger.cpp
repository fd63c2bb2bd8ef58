/*
 * Builds the debugging screen as a small object tree: a root with the canvas and raycaster, a
 * panel under it, and the report text and close button under the panel. Open first closes the
 * screen the file-level `open` reference still points at, so at most one stays up. Close destroys
 * the root object, and the panel, text and button go with it. The report is a plain string fixed
 * at opening, so newer state appears only after another call to Open.
 */
#include "sdk/ads/AdDebugger.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "sdk/ads/AdCard.h"

namespace sdk {
namespace {

// The screen opened last, kept so that Open can close it before building the next. Close itself
// does not touch this reference.
engine::Ref<AdDebugger> open;

// Creates a child of fixed size: both anchors sit on the same point, so the rect does not stretch
// with its parent, and `offset` is measured from that point.
engine::GameObject* Area(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                         engine::Vector2 offset, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->GetTransform());
    engine::RectTransform* rect = engine::RectTransform::Ensure(object);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return object;
}

}  // namespace

AdDebugger* AdDebugger::Open(const std::string& report) {
    if (AdDebugger* previous = open.Get()) previous->Close();
    engine::GameObject* root = engine::SceneManager::PersistentScene()->CreateGameObject("AdDebugger");
    auto* debugger = root->AddComponent<AdDebugger>();
    open = debugger;
    // Above the ad card, so it can be read while an ad is open.
    auto* canvas = root->AddComponent<engine::Canvas>();
    canvas->SetSortingLayerName(engine::Canvas::SortingLayers().back());
    canvas->SetSortingOrder(AdCard::kSortingOrder + 1);
    root->AddComponent<engine::GraphicRaycaster>();

    engine::GameObject* panel = Area("Panel", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 1600.0f});
    panel->AddComponent<engine::UIImage>()->SetColor(engine::Color::FromBytes(0x16, 0x1a, 0x26, 0xf4));
    auto* text =
        Area("Report", panel, {0.5f, 0.5f}, {0.0f, -40.0f}, {920.0f, 1440.0f})->AddComponent<engine::Text>();
    text->SetText(report);
    // Unit ids and network names are shown as written, even where they contain something that
    // looks like markup.
    text->SetRichText(false);
    text->SetFontSize(32);
    text->SetRaycastTarget(false);

    // Anchored to the panel's top right corner. With centred pivots the button spans 680 to 780
    // above the panel's centre, and the report's top edge is at -40 + 720 = 680, so the two do not
    // overlap.
    engine::GameObject* close = Area("Close", panel, {1.0f, 1.0f}, {-70.0f, -70.0f}, {100.0f, 100.0f});
    close->AddComponent<engine::UIImage>()->SetColor(engine::Color::FromBytes(0xe0, 0x4f, 0x4f));
    // The raw pointer is enough here, since the button is a descendant of the debugger's own
    // object and is destroyed with it.
    close->AddComponent<engine::Button>()->OnClick().Subscribe([debugger] { debugger->Close(); });
    return debugger;
}

void AdDebugger::Close() {
    engine::Object::Destroy(GetGameObject());
}

}  // namespace sdk
