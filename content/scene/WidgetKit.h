#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/TextAnchor.h"

#include <functional>
#include <map>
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

// Small builders for the screens' widgets, each made from a definition filled with designated
// initialisers:
//
//   Kit::Label({.name = "Title", .parent = p, .text = title, .fontSize = 80, .anchor = kTop,
//               .position = {0, -90}, .size = {840, 120}, .colour = dark});
//
// Positions and sizes are reference pixels; `anchor` is a point of the parent (0,0 lower left, 1,1
// upper right) the widget's centre is placed from. Every widget needs a name and a parent.
class WidgetKit {
public:
    // Anchors: points of the parent.
    static constexpr engine::Vector2 kCentre{0.5f, 0.5f};
    static constexpr engine::Vector2 kTop{0.5f, 1.0f};
    static constexpr engine::Vector2 kBottom{0.5f, 0.0f};
    static constexpr engine::Vector2 kLeft{0.0f, 0.5f};
    static constexpr engine::Vector2 kRight{1.0f, 0.5f};
    static constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
    static constexpr engine::Vector2 kTopRight{1.0f, 1.0f};

    // How much of a plate's size a label on it keeps clear: the plate's rim and rounded corners.
    static constexpr engine::Vector2 kPlateInset{48.0f, 30.0f};

    struct RectDef {
        std::string name{};
        engine::Transform* parent = nullptr;
        engine::Vector2 anchor = kCentre;
        engine::Vector2 position{};
        engine::Vector2 size{};
    };
    // A rect that fills its parent.
    struct FillDef {
        std::string name{};
        engine::Transform* parent = nullptr;
    };
    // A sprite (sliced when the sprite has borders); no sprite: a plain colour.
    struct ImageDef {
        std::string name{};
        engine::Transform* parent = nullptr;
        std::string_view sprite{};  // read during the call
        engine::Vector2 anchor = kCentre;
        engine::Vector2 position{};
        engine::Vector2 size{};
        engine::Color colour = engine::Color::White();
    };
    // A plain colour (or a sprite) that fills its parent, such as a shade or a touch blocker.
    struct CoverDef {
        std::string name{};
        engine::Transform* parent = nullptr;
        engine::Color colour = engine::Color::White();
        std::string_view sprite{};  // read during the call
    };
    // A text that takes no touches.
    struct LabelDef {
        std::string name{};
        engine::Transform* parent = nullptr;
        std::string text{};
        int fontSize = 56;
        engine::Vector2 anchor = kCentre;
        engine::Vector2 position{};
        engine::Vector2 size{};
        engine::Color colour = engine::Color::White();
        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    };
    // A button (the framework's ButtonOrvex, its press feel set by the screen builder) on a sprite with
    // a centred caption child named "Text" (none when `caption` is empty).
    struct ButtonDef {
        std::string name{};
        engine::Transform* parent = nullptr;
        std::string_view sprite{};  // read during the call
        std::string caption{};
        int fontSize = 56;  // of the caption
        engine::Vector2 anchor = kCentre;
        engine::Vector2 position{};
        engine::Vector2 size{};
    };

    static engine::RectTransform* Rect(RectDef def);
    static engine::RectTransform* Fill(FillDef def);
    static engine::UIImage* Image(ImageDef def);
    static engine::UIImage* Cover(CoverDef def);
    static engine::Text* Label(LabelDef def);
    static engine::Button* Button(ButtonDef def);
    // Caption colours by plate sprite, so that every button's caption reads on its plate; set by the
    // scene builders from the assets. A plate not listed gets white captions.
    using CaptionColours = std::map<std::string, engine::Color, std::less<>>;
    static void SetCaptionColours(CaptionColours byPlate);
    static engine::Color CaptionColourOn(std::string_view plate);
    // Narrows a button's caption by `eachSide` at both ends, to keep it clear of an icon on the plate.
    static void NarrowCaption(const engine::Button* button, float eachSide);
    // The caption a Button made, or null.
    static engine::Text* Caption(const engine::Button* button);
    // Shows or hides a button's object.
    static void SetShown(engine::Button* button, bool shown);
};

}  // namespace content
