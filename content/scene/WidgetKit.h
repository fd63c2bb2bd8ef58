#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/TextAnchor.h"

#include <string>
#include <string_view>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UIImage;
}  // namespace engine

namespace content {

// Small builders for the screens' widgets. Positions and sizes are reference pixels; `anchor` is a
// point of the parent (0,0 lower left, 1,1 upper right) the widget's centre is placed from.
class WidgetKit {
public:
    // An empty rect under `parent`.
    static engine::RectTransform* Rect(std::string name, engine::Transform* parent, engine::Vector2 anchor,
                                       engine::Vector2 position, engine::Vector2 size);
    // A rect that fills its parent.
    static engine::RectTransform* Fill(std::string name, engine::Transform* parent);
    // A sprite (sliced when the sprite has borders); empty sprite: a plain colour.
    static engine::UIImage* Image(std::string name, engine::Transform* parent, std::string_view sprite,
                                  engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                                  engine::Color colour = engine::Color::White());
    // A plain colour (or `sprite`) that fills its parent, such as a shade or a touch blocker.
    static engine::UIImage* Cover(std::string name, engine::Transform* parent, engine::Color colour,
                                  std::string_view sprite = "");
    static engine::Text* Label(std::string name, engine::Transform* parent, std::string text, int fontSize,
                               engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                               engine::Color colour = engine::Color::White(),
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A button on a sprite with a centred caption child named "Text" (none when `caption` is empty).
    static engine::Button* ButtonWith(std::string name, engine::Transform* parent, std::string_view sprite,
                                      std::string caption, engine::Vector2 anchor, engine::Vector2 position,
                                      engine::Vector2 size, int fontSize = 56);
    // The caption a ButtonWith made, or null.
    static engine::Text* Caption(const engine::Button* button);
    // Shows or hides a button's object.
    static void SetShown(engine::Button* button, bool shown);
};

}  // namespace content
