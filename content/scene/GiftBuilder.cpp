/*
 * Builds the reward wheel window and the gift button that goes with it. BuildWheel spreads the
 * marks from the layout over a half-circle dial, adds a swinging needle with a marker at its tip,
 * and returns the window inactive. BuildGift takes that wheel, so it has to run second; it creates
 * the glowing, pulsing button with its timer plate and joins them in a GiftTimer. Sizes, marks and
 * animation numbers that are meant to vary come from the "wheel" and "gift" sections of the
 * layout.
 */
#include "content/scene/GiftBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/screens/ArrowRotateController.h"
#include "game/screens/ButtonNextAnimation.h"
#include "game/screens/GiftTimer.h"
#include "game/screens/RewardPoint.h"
#include "game/screens/RewardWheel.h"

#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Vector2;
using Kit = WidgetKit;
namespace s = sprites;

// The dial's bands span half a turn, from straight left (+90 degrees) to straight right (-90).
constexpr float kDialHalfTurn = 180.0f;

}  // namespace

Zentrik::RewardWheel* GiftBuilder::BuildWheel(engine::Transform* canvas) const {
    const nlohmann::json layout = _assets.Layout().value("wheel", nlohmann::json::object());
    const engine::Color light = _assets.Colour("textLight");
    const engine::Color gold = _assets.Colour("gold");
    // Fills the canvas and carries the RewardWheel component, so switching this one object off
    // hides the whole window, shade included.
    engine::RectTransform* root = Kit::Fill({.name = "RewardWheel", .parent = canvas});
    Kit::Cover({.name = "Shade", .parent = root->GetTransform(), .colour = _assets.Colour("panelShade")});
    engine::UIImage* panel = Kit::Image({.name = "Panel",
                                         .parent = root->GetTransform(),
                                         .sprite = s::kPanelDark,
                                         .position = {0, 60},
                                         .size = {940, 1060}});
    engine::Transform* p = panel->GetTransform();
    Kit::Label({.name = "Title",
                .parent = p,
                .text = _assets.Text("wheelTitle"),
                .fontSize = 80,
                .anchor = Kit::kTop,
                .position = {0, -100},
                .size = {860, 110},
                .colour = gold});
    Kit::Label({.name = "Caption",
                .parent = p,
                .text = _assets.Text("wheelCaption"),
                .fontSize = 38,
                .anchor = Kit::kTop,
                .position = {0, -190},
                .size = {840, 100},
                .colour = light});
    Kit::Image({.name = "Gift", .parent = p, .sprite = s::kGift, .position = {0, 250}, .size = {120, 120}});

    // The needle's pivot is the middle of the dial's bottom edge.
    engine::Transform* dial =
        Kit::Rect({.name = "Dial", .parent = p, .position = {0, -120}, .size = {600, 300}})->GetTransform();
    // Half of its height, 140, is also its offset, so the bottom edge falls on the dial's origin,
    // where the needle turns.
    Kit::Image({.name = "Face",
                .parent = dial,
                .sprite = s::kRewardWheelDial,
                .position = {0, 140},
                .size = {560, 280}})
        ->SetRaycastTarget(false);
    // The order of this list is the order on the dial, from left to right. The number of marks is
    // free, and with an empty list the loop, and so the division by the size, never runs.
    const std::vector<int> marks = Require<std::vector<int>>(layout, "marks");
    const float radius = Require<float>(layout, "markRadius");
    std::vector<Zentrik::RewardPoint*> points;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const float band = kDialHalfTurn / static_cast<float>(marks.size());
        // Each mark takes the middle of an equal band, counted from +90 downwards. Four marks give
        // bands of 45 degrees and centres at 67.5, 22.5, -22.5 and -67.5.
        const float degrees = kDialHalfTurn * 0.5f - band * (static_cast<float>(i) + 0.5f);
        const float radians = degrees * engine::Mathf::Deg2Rad;
        // Positive angles lie to the left, so the sine is negated; the cosine gives the height
        // above the pivot.
        engine::Text* label =
            Kit::Label({.name = "Point_" + std::to_string(marks[i]),
                        .parent = dial,
                        .text = std::to_string(marks[i]) + "s",
                        .fontSize = 44,
                        .position = {-std::sin(radians) * radius, std::cos(radians) * radius},
                        .size = RequireVector2(layout, "markSize"),
                        .colour = _assets.Colour("textDark")});
        // Turned by its own angle, so the text's upright direction points away from the pivot.
        label->GetTransform()->SetLocalRotation(degrees);
        auto* point = label->GetGameObject()->AddComponent<Zentrik::RewardPoint>();
        // The score is the same number the label shows, so the player reads exactly what the point
        // holds.
        point->SetSceneData({.score = marks[i]});
        points.push_back(point);
    }
    engine::UIImage* needle = Kit::Image(
        {.name = "ArrowController", .parent = dial, .sprite = s::kRouletteArrow, .size = {64, 224}});
    // The pivot is 28 above the lower end of the 224 high sprite, and the needle has no offset, so
    // it turns about the dial's origin.
    needle->GetRectTransform()->SetPivot({0.5f, 0.125f});
    needle->SetRaycastTarget(false);
    auto* swing = needle->GetGameObject()->AddComponent<Zentrik::ArrowRotateController>();
    swing->upD = Require<float>(layout, "upD");
    swing->downD = Require<float>(layout, "downD");
    swing->interval = Require<float>(layout, "interval");
    swing->speedHalf = Require<float>(layout, "speedHalf");
    // An empty marker that turns with the needle and shows where it points. The needle's centre is
    // (0.5 - 0.125) * 224 = 84 above its pivot, so subtracting 84 puts the marker at the marks'
    // radius: for a radius of 200 it is 116 above the centre, and 116 + 84 = 200.
    engine::Transform* tip = Kit::Rect({.name = "Arrow",
                                        .parent = needle->GetTransform(),
                                        .position = {0, radius - 84},
                                        .size = {10, 10}})
                                 ->GetTransform();

    engine::Button* take = Kit::Button({.name = "TakeRewardButton",
                                        .parent = p,
                                        .sprite = s::kButtonOrange,
                                        .caption = _assets.Text("wheelTake"),
                                        .fontSize = 64,
                                        .anchor = Kit::kBottom,
                                        .position = {0, 250},
                                        .size = {560, 160}});
    Kit::Image({.name = "AdIcon",
                .parent = take->GetTransform(),
                .sprite = s::kIconVideo,
                .anchor = Kit::kLeft,
                .position = {80, 0},
                .size = {86, 86}});
    Kit::NarrowCaption(take, Require<float>(layout, "takeCaptionMargin"));
    // A child of the window and not of the panel. The panel ends at 60 - 530 = -470 and this
    // button begins at -560, so it stands 90 below the card.
    engine::Button* noThanks = Kit::Button({.name = "NoThanks",
                                            .parent = root->GetTransform(),
                                            .sprite = s::kButtonGrey,
                                            .caption = _assets.Text("noThanks"),
                                            .fontSize = 48,
                                            .position = {0, -620},
                                            .size = {460, 120}});
    auto* wheel = root->GetGameObject()->AddComponent<Zentrik::RewardWheel>();
    // The wheel gets the needle's swing, the tip marker and the points together, which is what it
    // takes to compare the tip with the marks.
    wheel->SetSceneData({.takeRewardButton = take,
                         .noThanks = noThanks,
                         .arrowController = swing,
                         .arrow = tip,
                         .points = points});
    root->GetGameObject()->SetActive(false);
    return wheel;
}

// `wheel` is the result of BuildWheel and `claw` is only passed on to the timer; neither is
// changed here.
Zentrik::GiftTimer* GiftBuilder::BuildGift(engine::Transform* canvas, engine::Transform* mainBody,
                                           Zentrik::RewardWheel* wheel, Zentrik::Claw* claw) const {
    const nlohmann::json layout = _assets.Layout().value("gift", nlohmann::json::object());
    const Vector2 size = RequireVector2(layout, "size");
    engine::RectTransform* root = Kit::Rect({.name = "Gift",
                                             .parent = mainBody,
                                             .anchor = Kit::kTopRight,
                                             .position = RequireVector2(layout, "position"),
                                             .size = size});
    engine::Transform* r = root->GetTransform();
    // Created before the button so that it lies behind it, and 1.9 times as large so that it shows
    // around the edges.
    engine::UIImage* glow =
        Kit::Image({.name = "Light", .parent = r, .sprite = s::kGiftGlow, .size = size * 1.9f});
    glow->SetRaycastTarget(false);
    // Scaled to zero in the plane, the glow is active yet not visible until the scale is raised;
    // GiftTimer gets this transform as `light`.
    glow->GetTransform()->SetLocalScale({0.0f, 0.0f, 1.0f});
    engine::Button* button =
        Kit::Button({.name = "GiftButton", .parent = r, .sprite = s::kGift, .size = size});
    // The pulse sits on the button's own object, so the glow and the timer plate, which are its
    // siblings, do not move with it.
    button->GetGameObject()->AddComponent<Zentrik::ButtonNextAnimation>()->SetSceneData(
        {.upD = Require<float>(layout, "pulseUp"),
         .downD = Require<float>(layout, "pulseDown"),
         .interval = Require<float>(layout, "pulseInterval")});
    engine::UIImage* plate = Kit::Image({.name = "TimerPlate",
                                         .parent = r,
                                         .sprite = s::kPanelDark,
                                         .anchor = Kit::kBottom,
                                         .position = {0, -18},
                                         .size = RequireVector2(layout, "timerPlateSize")});
    // The plate can overlap the button's lower edge and must not take its touches.
    plate->SetRaycastTarget(false);
    // Starts with the ready text, and is smaller than the plate by the kit's inset so that the
    // text stays inside the border.
    engine::Text* label = Kit::Label({.name = "TimerText",
                                      .parent = plate->GetTransform(),
                                      .text = Zentrik::GiftTimer::ReadyText,
                                      .fontSize = 44,
                                      .size = RequireVector2(layout, "timerPlateSize") - Kit::kPlateInset,
                                      .colour = _assets.Colour("gold")});
    // The timer has an object of its own directly under the canvas, while the visible gift is
    // under the main body. Hiding the main body therefore does not deactivate the timer.
    auto* gift = engine::GameObject::Create("GiftTimer", canvas)->AddComponent<Zentrik::GiftTimer>();
    gift->SetSceneData({.Claww = claw,
                        .wheel = wheel,
                        .giftButton = button,
                        .timerText = label,
                        .light = glow->GetTransform()});
    return gift;
}

}  // namespace content
