/*
 * Builds the screens' widgets in layers: Rect makes and places the object, Image and Label each
 * add one component to a Rect, Cover stretches an Image, and Button joins an Image with a Label.
 * Create checks name and parent for all of them. The caption colours are the one piece of shared
 * state; Button reads them as it builds, so they must be set before the buttons are made, and a
 * later change leaves existing captions as they are.
 */
#include "content/scene/WidgetKit.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/screens/ButtonOrvex.h"

namespace content {

namespace {

// A button's caption sits a little above the plate's middle, clear of its rim, its lip and its
// rounded corners, so all it stands on is the plate's face.
constexpr engine::Vector2 kCaptionOffset{0.0f, 4.0f};
// Taken off the plate's size: a 400 by 160 button gets a 344 by 112 caption. A captioned button
// narrower than 56 or lower than 48 would give a negative size and trip the assert in Rect.
constexpr engine::Vector2 kCaptionInset{56.0f, 48.0f};

// Held inside a function, so the map exists from its first use, whatever the order of static
// initialisation.
WidgetKit::CaptionColours& Captions() {
    static WidgetKit::CaptionColours captions;
    return captions;
}

engine::GameObject* Create(std::string name, engine::Transform* parent) {
    ENGINE_ASSERT(!name.empty());
    ENGINE_ASSERT(parent != nullptr);
    return engine::GameObject::Create(std::move(name), parent);
}

}  // namespace

engine::RectTransform* WidgetKit::Rect(RectDef def) {
    ENGINE_ASSERT(def.size.x >= 0.0f && def.size.y >= 0.0f);
    engine::RectTransform* rect = engine::RectTransform::Ensure(Create(std::move(def.name), def.parent));
    // Both anchors are the same point, so the widget does not stretch with its parent and the size
    // delta is its full size.
    rect->SetAnchors(def.anchor, def.anchor);
    rect->SetAnchoredPosition(def.position);
    rect->SetSizeDelta(def.size);
    return rect;
}

engine::RectTransform* WidgetKit::Fill(FillDef def) {
    engine::RectTransform* rect = engine::RectTransform::Ensure(Create(std::move(def.name), def.parent));
    rect->FillParent();
    return rect;
}

engine::UIImage* WidgetKit::Image(ImageDef def) {
    engine::RectTransform* rect = Rect({.name = std::move(def.name),
                                        .parent = def.parent,
                                        .anchor = def.anchor,
                                        .position = def.position,
                                        .size = def.size});
    auto* image = rect->GetGameObject()->AddComponent<engine::UIImage>();
    image->SetSprite(std::string(def.sprite));
    image->SetColor(def.colour);
    // Slicing is decided once, here: with no main atlas yet, or a sprite it does not hold, the
    // image keeps its default type.
    const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
    const engine::Sprite* found = atlas != nullptr ? atlas->Find(def.sprite) : nullptr;
    if (found != nullptr && found->border.IsSliced()) image->SetType(engine::ImageType::Sliced);
    return image;
}

engine::UIImage* WidgetKit::Cover(CoverDef def) {
    engine::UIImage* image = Image(
        {.name = std::move(def.name), .parent = def.parent, .sprite = def.sprite, .colour = def.colour});
    // Replaces the centred, zero-sized rect that Image made from the defaults.
    image->GetRectTransform()->FillParent();
    return image;
}

engine::Text* WidgetKit::Label(LabelDef def) {
    ENGINE_ASSERT(def.fontSize > 0);
    engine::RectTransform* rect = Rect({.name = std::move(def.name),
                                        .parent = def.parent,
                                        .anchor = def.anchor,
                                        .position = def.position,
                                        .size = def.size});
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(std::move(def.text));
    label->SetFontSize(def.fontSize);
    label->SetColor(def.colour);
    label->SetAlignment(def.alignment);
    // Leaves touches to the plate below, so a caption does not take its button's presses.
    label->SetRaycastTarget(false);
    return label;
}

void WidgetKit::SetCaptionColours(CaptionColours byPlate) {
    Captions() = std::move(byPlate);
}

engine::Color WidgetKit::CaptionColourOn(std::string_view plate) {
    const auto found = Captions().find(plate);
    return found != Captions().end() ? found->second : engine::Color::White();
}

engine::Button* WidgetKit::Button(ButtonDef def) {
    const engine::Color captionColour = CaptionColourOn(def.sprite);
    engine::UIImage* image = Image({.name = std::move(def.name),
                                    .parent = def.parent,
                                    .sprite = def.sprite,
                                    .anchor = def.anchor,
                                    .position = def.position,
                                    .size = def.size});
    auto* button = image->GetGameObject()->AddComponent<Orvex::UI::ButtonOrvex>();
    if (!def.caption.empty()) {
        // Caption finds this child by its name, so the two must change together.
        Label({.name = "Text",
               .parent = image->GetTransform(),
               .text = std::move(def.caption),
               .fontSize = def.fontSize,
               .position = kCaptionOffset,
               .size = def.size - kCaptionInset,
               .colour = captionColour});
    }
    return button;
}

engine::Text* WidgetKit::Caption(const engine::Button* button) {
    engine::Transform* text = button->GetTransform()->Find("Text");
    return text != nullptr ? text->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

// Needs a button built with a caption. Each call starts from the current width, so calls add up:
// 344 with 40 a side becomes 264, then 184.
void WidgetKit::NarrowCaption(const engine::Button* button, float eachSide) {
    engine::RectTransform* caption = Caption(button)->GetRectTransform();
    const engine::Vector2 size = caption->SizeDelta();
    ENGINE_ASSERT(size.x > 2.0f * eachSide);
    caption->SetSizeDelta({size.x - 2.0f * eachSide, size.y});
}

void WidgetKit::SetShown(engine::Button* button, bool shown) {
    button->GetGameObject()->SetActive(shown);
}

}  // namespace content
