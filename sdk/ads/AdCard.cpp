/*
 * Draws a full-screen ad and runs its countdown. Open stores the definition before calling Build,
 * which reads it to create the canvas, panel, texts and close button. Update adds up real frame
 * time until the length is reached, reports completion and, with closeAtEnd, goes on to Close, the
 * one path to onClosed and to destroying the object. The flags _completed and _closed keep either
 * callback from running twice.
 */
#include "sdk/ads/AdCard.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace sdk {
namespace {

using engine::Color;
using engine::Vector2;

// A child of `parent` centred on the point `anchor` of the parent's rect, `size` reference pixels.
engine::GameObject* Place(const char* name, engine::GameObject* parent, Vector2 anchor, Vector2 offset,
                          Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent->GetTransform());
    engine::RectTransform* rect = engine::RectTransform::Ensure(object);
    // With both anchors on one point the rect does not stretch with its parent, so the size delta
    // is its actual size.
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return object;
}

// Adds centred text to `object` and returns it, so that a caller can change it later, as is done
// with the countdown. Raycasts are off so that taps reach the panel or button behind the text.
engine::Text* Label(engine::GameObject* object, std::string text, int fontSize, Color color) {
    auto* label = object->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(color);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

AdCard* AdCard::Open(Definition definition) {
    engine::Scene* scene = engine::SceneManager::PersistentScene();
    auto* card = scene->CreateGameObject("AdCard")->AddComponent<AdCard>();
    card->_definition = std::move(definition);
    card->Build();
    return card;
}

void AdCard::Build() {
    engine::GameObject* root = GetGameObject();
    auto* canvas = root->AddComponent<engine::Canvas>();
    // The frontmost layer, whatever layers the game has named.
    canvas->SetSortingLayerName(engine::Canvas::SortingLayers().back());
    canvas->SetSortingOrder(kSortingOrder);
    canvas->SetIgnoresSafeArea(true);
    root->AddComponent<engine::GraphicRaycaster>();

    // The backdrop takes every touch, so nothing under the ad can be pressed.
    engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", root->GetTransform());
    engine::RectTransform::Ensure(backdrop)->FillParent();
    backdrop->AddComponent<engine::UIImage>()->SetColor(Color::FromBytes(0x10, 0x12, 0x1c, 0xf0));

    engine::GameObject* panel = Place("Panel", root, {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1400.0f});
    panel->AddComponent<engine::UIImage>()->SetColor(Color::FromBytes(0xf4, 0xf1, 0xe8));
    // A click is only reported; nothing here closes the card or stops the countdown.
    panel->AddComponent<engine::Button>()->OnClick().Subscribe([this] {
        if (_definition.onClicked) _definition.onClicked();
    });

    Label(Place("Title", panel, {0.5f, 0.5f}, {0.0f, 240.0f}, {800.0f, 200.0f}), _definition.title, 80,
          Color::FromBytes(0x2a, 0x2f, 0x45));
    Label(Place("Caption", panel, {0.5f, 0.5f}, {0.0f, 60.0f}, {800.0f, 120.0f}),
          _definition.rewarded ? "Watch to the end for your reward" : "Advertisement", 44,
          Color::FromBytes(0x5a, 0x60, 0x78));
    _countdown = Label(Place("Countdown", panel, {0.0f, 1.0f}, {110.0f, -90.0f}, {160.0f, 120.0f}), "", 64,
                       Color::FromBytes(0x2a, 0x2f, 0x45));

    // The centre lies 90 in from the panel's top right corner on both axes; with a half size of
    // 60, that leaves a margin of 30.
    engine::GameObject* close = Place("Close", panel, {1.0f, 1.0f}, {-90.0f, -90.0f}, {120.0f, 120.0f});
    close->AddComponent<engine::UIImage>()->SetColor(Color::FromBytes(0x2a, 0x2f, 0x45));
    close->AddComponent<engine::Button>()->OnClick().Subscribe([this] { Close(); });
    engine::GameObject* cross = engine::GameObject::Create("Label", close->GetTransform());
    engine::RectTransform::Ensure(cross)->FillParent();
    Label(cross, "X", 64, Color::FromBytes(0xff, 0xff, 0xff));
    // The countdown was created with empty text; this shows the full length before the first
    // Update.
    ShowRemaining();
}

void AdCard::Close() {
    if (_closed) return;
    // Set before the callback, so that an onClosed which calls Close again returns at once instead
    // of recursing.
    _closed = true;
    if (_definition.onClosed) _definition.onClosed();
    engine::Object::Destroy(GetGameObject());
}

float AdCard::RemainingSeconds() const {
    // Clamped because the last frame usually overshoots: a length of 5 with 5.01 elapsed would
    // give -0.01.
    return std::max(0.0f, _definition.lengthSeconds - _elapsed);
}

void AdCard::Update() {
    // Without this, an update arriving after Close could report completion after onClosed.
    if (_closed) return;
    // Real time: the game has stopped its own clock while the ad covers it.
    _elapsed += engine::Time::UnscaledDeltaTime();
    ShowRemaining();
    // Once completed, a card without closeAtEnd stays at 0 until its button is pressed.
    if (_completed || RemainingSeconds() > 0.0f) return;
    _completed = true;
    if (_definition.onCompleted) _definition.onCompleted();
    // Does nothing more if onCompleted has already closed the card.
    if (_definition.closeAtEnd) Close();
}

void AdCard::ShowRemaining() {
    // Frame times add up in floats; a hair over a whole second still reads as that second.
    const float remaining = RemainingSeconds() - 1e-3f;
    // Rounds up, so 1 shows during the last second: 4.2 left gives ceil(4.199) = 5, while 4.0005
    // gives ceil(3.9995) = 4 instead of 5. With nothing left, ceil(-0.001) gives 0.
    _countdown->SetText(fmt::format("{}", std::max(0, static_cast<int>(std::ceil(remaining)))));
}

void AdCard::Describe(nlohmann::json& state) const {
    state["remaining"] = RemainingSeconds();
    state["completed"] = _completed;
}

}  // namespace sdk
