#include "content/scene/WidgetKit.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

namespace content {

engine::RectTransform* WidgetKit::Rect(std::string name, engine::Transform* parent, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    engine::RectTransform* rect = engine::RectTransform::Ensure(object);
    rect->SetAnchors(anchor, anchor);
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

engine::RectTransform* WidgetKit::Fill(std::string name, engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    engine::RectTransform* rect = engine::RectTransform::Ensure(object);
    rect->FillParent();
    return rect;
}

engine::UIImage* WidgetKit::Image(std::string name, engine::Transform* parent, std::string_view sprite,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color colour) {
    engine::RectTransform* rect = Rect(std::move(name), parent, anchor, position, size);
    auto* image = rect->GetGameObject()->AddComponent<engine::UIImage>();
    image->SetSprite(std::string(sprite));
    image->SetColor(colour);
    const engine::SpriteAtlas* atlas = engine::SpriteAtlas::Main();
    const engine::Sprite* found = atlas != nullptr ? atlas->Find(sprite) : nullptr;
    if (found != nullptr && found->border.IsSliced()) image->SetType(engine::ImageType::Sliced);
    return image;
}

engine::UIImage* WidgetKit::Cover(std::string name, engine::Transform* parent, engine::Color colour,
                                  std::string_view sprite) {
    engine::UIImage* image = Image(std::move(name), parent, sprite, {0.5f, 0.5f}, {}, {}, colour);
    image->GetRectTransform()->FillParent();
    return image;
}

engine::Text* WidgetKit::Label(std::string name, engine::Transform* parent, std::string text, int fontSize,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color colour, engine::TextAnchor alignment) {
    engine::RectTransform* rect = Rect(std::move(name), parent, anchor, position, size);
    auto* label = rect->GetGameObject()->AddComponent<engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(fontSize);
    label->SetColor(colour);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* WidgetKit::ButtonWith(std::string name, engine::Transform* parent, std::string_view sprite,
                                      std::string caption, engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size, int fontSize) {
    engine::UIImage* image = Image(std::move(name), parent, sprite, anchor, position, size);
    auto* button = image->GetGameObject()->AddComponent<engine::Button>();
    if (!caption.empty()) {
        Label("Text", image->GetTransform(), std::move(caption), fontSize, {0.5f, 0.5f}, {0.0f, 6.0f},
              {size.x - 24.0f, size.y - 12.0f});
    }
    return button;
}

engine::Text* WidgetKit::Caption(const engine::Button* button) {
    engine::Transform* text = button->GetTransform()->Find("Text");
    return text != nullptr ? text->GetGameObject()->GetComponent<engine::Text>() : nullptr;
}

void WidgetKit::SetShown(engine::Button* button, bool shown) {
    button->GetGameObject()->SetActive(shown);
}

}  // namespace content
