/*
 * Assembles the finish screen's widget tree in code and wires it to the components that run it.
 * Build lays out the card, the overlapping offers, the plain claims and the rewards panel inside
 * one canvas group, and calls BuildDescending and BuildRoulette for the two offers that have logic
 * of their own. The finished pointers are then gathered into FinishUI's scene data, so the widgets
 * have to be created before that last step. Offers, late claims, the roulette and the rewards
 * panel start hidden, and the group itself starts at alpha zero.
 */
#include "content/scene/FinishScreenBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/ScreensBuilder.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/screens/ArrowRotateController.h"
#include "game/screens/ArrowRouletteModule.h"
#include "game/screens/DescendingRV.h"
#include "game/screens/FinishUI.h"
#include "game/screens/RouletteModule.h"
#include "game/screens/RouletteSegments.h"

#include <cmath>
#include <string>

namespace content {

namespace {

using engine::Vector2;
using Kit = WidgetKit;
namespace s = sprites;

// With the offers' centre at -330, this height makes them span -420 to -240. The card, 700 high
// and centred at 160, ends at -190, which leaves a gap of 50; the plain claim below starts at
// -465.
constexpr Vector2 kOfferSize{680.0f, 180.0f};
constexpr float kOfferCaptionMargin = 120.0f;
constexpr float kOfferY = -330.0f;  // the multiplied offers take the spot under the card

// A plain claim shown late: a caption with no plate.
engine::Button* LateClaim(const char* name, engine::Transform* body, std::string caption, float y) {
    engine::Button* button = Kit::Button({.name = name,
                                          .parent = body,
                                          .caption = std::move(caption),
                                          .fontSize = 48,
                                          .position = {0.0f, y},
                                          .size = {500, 100}});
    // The image component stays on the button and only its colour becomes transparent, so the
    // caption appears to stand alone.
    button->GetComponent<engine::UIImage>()->SetColor({1, 1, 1, 0});
    Kit::SetShown(button, false);
    return button;
}

// One band of the roulette's dial: the arrow's angles (degrees, positive turns counter-clockwise),
// its entry and its label. The bands match the dial's art.
struct Band {
    // The lower and upper edge, with from less than to. Neighbouring bands share an edge value.
    float from, to;
    // Called on the ArrowRouletteModule that sits on the needle, which BuildRoulette supplies as
    // arrowState.
    void (Zentrik::ArrowRouletteModule::*enter)();
    // The label object's name, which tells the two mirrored bands of one multiplier apart; the
    // caption is the same for both.
    const char* name;
    const char* caption;
};
using Arrow = Zentrik::ArrowRouletteModule;
// Runs from the dial's left end to its right and covers -90 to 90 without gaps. The order matters:
// BuildRoulette pairs entry i with slot i of its label array, so a band added, removed or moved
// here needs the same change there.
constexpr Band kBands[] = {
    {60, 90, &Arrow::PositiveX2Enabled, "X2", "x2"},
    {35, 60, &Arrow::PositiveX3Enabled, "X3", "x3"},
    {10, 35, &Arrow::PositiveX4Enabled, "X4", "x4"},
    {-10, 10, &Arrow::PositiveX5Enabled, "X5", "x5"},
    {-35, -10, &Arrow::NegativeX4Enabled, "MinusX4", "x4"},
    {-60, -35, &Arrow::NegativeX3Enabled, "MinusX3", "x3"},
    {-90, -60, &Arrow::NegativeX2Enabled, "MinusX2", "x2"},
};

}  // namespace

// Siblings are created from back to front: shade, card, offers and claims, roulette, rewards
// panel. Moving a block changes what is drawn over what.
Zentrik::FinishUI* FinishScreenBuilder::Build(engine::Transform* screen, const ScreenEffects& effects) const {
    const nlohmann::json layout = _assets.Layout().value("finish", nlohmann::json::object());
    const engine::Color dark = _assets.Colour("textDark");
    engine::RectTransform* groupRect = Kit::Fill({.name = "FinishGroup", .parent = screen});
    auto* group = groupRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    // The screen stays invisible, even with its root active, until the group's alpha is raised;
    // FinishUI receives the group for that reason as finishGroup.
    group->SetAlpha(0.0f);
    engine::Transform* body = groupRect->GetTransform();
    Kit::Cover({.name = "Shade", .parent = body, .colour = _assets.Colour("panelShade")});
    engine::UIImage* panel = Kit::Image(
        {.name = "Panel", .parent = body, .sprite = "panel", .position = {0, 160}, .size = {880, 700}});
    // Positions given under this parent are relative to the card, not to the screen.
    engine::Transform* p = panel->GetTransform();
    Kit::Image({.name = "Shine",
                .parent = p,
                .sprite = "shine",
                .position = {0, 40},
                .size = {560, 560},
                .colour = _assets.Colour("shine")});
    Kit::Label({.name = "Title",
                .parent = p,
                .text = _assets.Text("finishTitle"),
                .fontSize = 80,
                .anchor = Kit::kTop,
                .position = {0, -90},
                .size = {840, 120},
                .colour = dark});
    Kit::Image({.name = "Coin", .parent = p, .sprite = "coin", .position = {0, 30}, .size = {190, 190}});
    engine::Text* money = Kit::Label({.name = "MoneyText",
                                      .parent = p,
                                      .text = "$0",
                                      .fontSize = 110,
                                      .anchor = Kit::kBottom,
                                      .position = {0, 120},
                                      .size = {840, 140},
                                      .colour = _assets.Colour("coinText")});

    // These four share one rectangle and start hidden. Showing two at once would stack them on the
    // same spot.
    engine::Button* twice = OfferButton("DoubleCoins", body, "doubleClaim");
    engine::Button* thrice = OfferButton("TripleCoins", body, "tripleClaim");
    engine::Button* claimX = OfferButton("ClaimX", body, "claimX");
    engine::Button* extension = OfferButton("RvExtension", body, "claim");
    // Unlike the offers and the late claims, this button is not hidden here.
    engine::Button* claim = Kit::Button({.name = "ClaimCoins",
                                         .parent = body,
                                         .sprite = "button_green",
                                         .caption = _assets.Text("claim"),
                                         .fontSize = 64,
                                         .position = {0, -540},
                                         .size = {520, 150}});
    const std::string noThanksText = _assets.Text("noThanks");
    engine::Button* noThanks = LateClaim("NoThanks", body, noThanksText, -700.0f);
    // Placed 35 lower than NoThanks because the roulette's own button reaches further down: it is
    // centred at -455 - 165 = -620 and ends at -695, while the plain claim ends at -615.
    engine::Button* rouletteExit = LateClaim("RouletteExit", body, noThanksText, -735.0f);
    // Needs the extension offer and the late claim already built, since it decorates the first and
    // keeps a pointer to both.
    Zentrik::DescendingRV* descending = BuildDescending(extension, noThanks);
    // An out parameter: it stays null until BuildRoulette creates the button and assigns it.
    engine::Button* rouletteTake = nullptr;
    Zentrik::RouletteModule* roulette = BuildRoulette(body, rouletteTake);

    engine::RectTransform* mistplay = Kit::Rect({.name = "MistplayParent",
                                                 .parent = body,
                                                 .anchor = Kit::kTop,
                                                 .position = {0, -180},
                                                 .size = {800, 160}});
    engine::Transform* m = mistplay->GetTransform();
    engine::RectTransform* awesome =
        Kit::Rect({.name = "AwesomeText", .parent = m, .position = {0, 60}, .size = {800, 60}});
    Kit::Label({.name = "Caption",
                .parent = m,
                .text = _assets.Text("rewardsProgress"),
                .fontSize = 40,
                .position = {0, 45},
                .size = {700, 50},
                .colour = _assets.Colour("textLight")});
    Kit::Image(
        {.name = "BarTrack", .parent = m, .sprite = "bar_track", .position = {0, -20}, .size = {700, 60}});
    // Has the same position and size as the track and is created after it, so the gold part covers
    // the track exactly as it grows.
    engine::UIImage* bar = Kit::Image({.name = "ProgressBar",
                                       .parent = m,
                                       .sprite = "bar_fill",
                                       .position = {0, -20},
                                       .size = {700, 60},
                                       .colour = _assets.Colour("gold")});
    // The fill amount has an effect only on an image of the Filled type. At 0 nothing of the bar
    // is drawn, at 0.5 half of its width, which is 350 of 700.
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    engine::UIImage* lightImage = Kit::Image({.name = "MistplayLight",
                                              .parent = m,
                                              .sprite = "shine",
                                              .anchor = Kit::kRight,
                                              .position = {-20, -20},
                                              .size = {140, 140},
                                              .colour = _assets.Colour("mistplayLight")});
    // Sits at the same point as the light and is created after it, so the icon is drawn over the
    // glow.
    engine::UIImage* locked = Kit::Image({.name = "ClosedMistplay",
                                          .parent = m,
                                          .sprite = "icon_close",
                                          .anchor = Kit::kRight,
                                          .position = {-20, -20},
                                          .size = {80, 80}});
    // Centred on the bar, at the same height of -20, and created last so that the fill does not
    // cover the number.
    engine::Text* percents = Kit::Label({.name = "MistplayPercents",
                                         .parent = m,
                                         .text = "0%",
                                         .fontSize = 40,
                                         .position = {0, -20},
                                         .size = {700, 60},
                                         .colour = _assets.Colour("textLight")});
    // One switch for the whole panel; this object is the one FinishUI gets as mistplayParent.
    mistplay->GetGameObject()->SetActive(false);

    // The component goes on the screen's root and not on FinishGroup, so it is the root's active
    // state that governs it.
    auto* finish = screen->GetGameObject()->AddComponent<Zentrik::FinishUI>();
    // The extension offer and NoThanks are also known to the descending module, and the roulette's
    // button to its own module through its caption, so a change to their state here can be seen
    // from two components.
    finish->SetSceneData({
        .descRv = descending,
        .roulette = roulette,
        .mistplayParent = mistplay->GetGameObject(),
        .awesomeText = awesome,
        .progressBar = bar,
        .closedMistplay = locked,
        .mistplayLight = lightImage,
        .mistplayPercents = percents,
        .finishGroup = group,
        .claimCoins = claim,
        .doubleCoins = twice,
        .tripleCoins = thrice,
        .claimX = claimX,
        .rvExtension = extension,
        .rouletteCoins = rouletteTake,
        .noThanks = noThanks,
        .rouletteExit = rouletteExit,
        .particleLeft = effects.particleLeft,
        .particleRight = effects.particleRight,
        .tripleShowChance = Require<float>(layout, "tripleShowChance"),
        .moneyText = money,
        .claimXText = Kit::Caption(claimX),
    });
    return finish;
}

// The common recipe for a video offer: orange plate, caption by text key, video icon on the left,
// hidden at the start. The roulette's claim button is built separately because its size and parent
// differ.
engine::Button* FinishScreenBuilder::OfferButton(const char* name, engine::Transform* body,
                                                 const char* key) const {
    engine::Button* button = Kit::Button({.name = name,
                                          .parent = body,
                                          .sprite = "button_orange",
                                          .caption = _assets.Text(key),
                                          .fontSize = 64,
                                          .position = {0.0f, kOfferY},
                                          .size = kOfferSize});
    Kit::Image({.name = "AdIcon",
                .parent = button->GetTransform(),
                .sprite = "icon_video",
                .anchor = Kit::kLeft,
                .position = {80, 0},
                .size = {90, 90}});
    // The caption keeps clear of the video icon on the left and the multiplier badge on the right.
    Kit::NarrowCaption(button, kOfferCaptionMargin);
    Kit::SetShown(button, false);
    return button;
}

// Adds the star badge to an existing offer and puts the component on that offer's own object, so
// hiding the offer hides the badge with it.
Zentrik::DescendingRV* FinishScreenBuilder::BuildDescending(engine::Button* take,
                                                            engine::Button* noThanks) const {
    // The multiplier rides on the take button's right end.
    engine::UIImage* badge = Kit::Image({.name = "Multiplyer",
                                         .parent = take->GetTransform(),
                                         .sprite = s::kBadgeX5,
                                         .anchor = Kit::kRight,
                                         .position = {-40, 20},
                                         .size = {170, 170}});
    // The badge overlaps the button, so a touch on it has to pass through to the button.
    badge->SetRaycastTarget(false);
    // Positive angles turn counter-clockwise, so this tilts the badge 12 degrees clockwise; both
    // labels are its children and tilt with it.
    badge->GetTransform()->SetLocalRotation(-12.0f);
    // Dark on the bright star, which the take button's caption also reads against.
    const engine::Color ink = _assets.Colour("textDark");
    // A label of its own, apart from the digit, so the digit can be rewritten without touching the
    // sign.
    Kit::Label({.name = "X",
                .parent = badge->GetTransform(),
                .text = "x",
                .fontSize = 44,
                .position = {-34, 0},
                .size = {36, 44},
                .colour = ink});
    // Starts at 5 to agree with the x5 sprite the badge is created with.
    engine::Text* number = Kit::Label({.name = "Text",
                                       .parent = badge->GetTransform(),
                                       .text = "5",
                                       .fontSize = 76,
                                       .position = {12, 4},
                                       .size = {54, 64},
                                       .colour = ink});
    // The data goes in as a constructor argument here, whereas the other components are added
    // first and given SetSceneData afterwards.
    return take->GetGameObject()->AddComponent<Zentrik::DescendingRV>(
        Zentrik::DescendingRV::SceneData{.takeRewardButton = take,
                                         .noThanks = noThanks,
                                         .text = number,
                                         .multiplyer = badge,
                                         .x5 = std::string(s::kBadgeX5),
                                         .x4 = std::string(s::kBadgeX4),
                                         .x3 = std::string(s::kBadgeX3),
                                         .x2 = std::string(s::kBadgeX2)});
}

// Returns the module and passes its claim button back through `take`, because FinishUI needs both.
Zentrik::RouletteModule* FinishScreenBuilder::BuildRoulette(engine::Transform* body,
                                                            engine::Button*& take) const {
    const nlohmann::json layout = _assets.Layout().value("roulette", nlohmann::json::object());
    // The roulette's centre is the arrow's pivot, at the middle of the dial's bottom edge.
    engine::RectTransform* rect =
        Kit::Rect({.name = "Roulette", .parent = body, .position = {0, -455}, .size = {600, 300}});
    engine::Transform* r = rect->GetTransform();
    // Centred at 140 with a height of 280, the dial has its bottom edge at 0, which is the arrow's
    // pivot. Its half width, 280, is therefore the radius.
    engine::UIImage* dial = Kit::Image(
        {.name = "Dial", .parent = r, .sprite = s::kRouletteDial, .position = {0, 140}, .size = {560, 280}});
    dial->SetRaycastTarget(false);
    // Both structures are filled while the loop runs and handed over only at the end, when the
    // objects they refer to exist.
    Zentrik::RouletteSegments::SceneData segments;
    Zentrik::ArrowRouletteModule::SceneData labels;
    // Addresses of the label fields in the order of kBands; the underscored names are the
    // right-hand, negative side. The loop is bounded by kBands alone, so this array must not be
    // shorter.
    engine::Text** slots[] = {&labels.x2,  &labels.x3,  &labels.x4, &labels.x5,
                              &labels._x4, &labels._x3, &labels._x2};
    const engine::Color dim = _assets.Colour("rouletteLabel");
    for (std::size_t i = 0; i < std::size(kBands); ++i) {
        const Band& band = kBands[i];
        // The label goes in the middle of its band: X2, from 60 to 90, gives 75 degrees, in
        // radians for the sine and cosine.
        const float middle = (band.from + band.to) * 0.5f * engine::Mathf::Deg2Rad;
        // Zero degrees points up and positive angles lean left, hence the minus. At 75 degrees the
        // label lands near (-198, 53), at 0 exactly above the pivot at (0, 205), well inside the
        // dial's radius of 280.
        const Vector2 at{-std::sin(middle) * 205.0f, std::cos(middle) * 205.0f};
        *slots[i] = Kit::Label({.name = band.name,
                                .parent = r,
                                .text = band.caption,
                                .fontSize = 44,
                                .position = at,
                                .size = {110, 60},
                                .colour = dim});
        (*slots[i])->GetTransform()->SetLocalRotation(band.from * 0.5f + band.to * 0.5f);
        // Taken from the same table row as the label, so the lit label and the angles cannot drift
        // apart.
        segments.segments.push_back({band.from, band.to, band.enter});
    }
    // Drawn over the labels.
    engine::UIImage* needle =
        Kit::Image({.name = "Arrow", .parent = r, .sprite = s::kRouletteArrow, .size = {64, 224}});
    // Turns the needle about a point 0.125 * 224 = 28 above its lower end instead of its middle.
    // The tip then reaches 196 from the pivot, just short of the labels' centres at 205.
    needle->GetRectTransform()->SetPivot({0.5f, 0.125f});
    needle->SetRaycastTarget(false);
    auto* state = needle->GetGameObject()->AddComponent<Zentrik::ArrowRouletteModule>();
    auto* swing = needle->GetGameObject()->AddComponent<Zentrik::ArrowRotateController>();
    // The swing's numbers come from the layout, so they can be tuned without touching the code.
    swing->upD = Require<float>(layout, "upD");
    swing->downD = Require<float>(layout, "downD");
    swing->interval = Require<float>(layout, "interval");
    swing->speedHalf = Require<float>(layout, "speedHalf");
    segments.arrowState = state;
    segments.arrow = needle->GetTransform();
    // The list of bands is moved out, so `segments` must not be read after this line.
    needle->GetGameObject()->AddComponent<Zentrik::RouletteSegments>()->SetSceneData(std::move(segments));

    engine::Text* amount = Kit::Label({.name = "DisplayAmount",
                                       .parent = r,
                                       .text = "0",
                                       .fontSize = 52,
                                       .position = {0, -62},
                                       .size = {500, 64},
                                       .colour = _assets.Colour("gold")});
    // Assigns the caller's pointer; from here on Build can pass the button to FinishUI.
    take = Kit::Button({.name = "RouletteCoins",
                        .parent = r,
                        .sprite = "button_orange",
                        .caption = "CLAIM",
                        .fontSize = 60,
                        .position = {0, -165},
                        .size = {620, 150}});
    Kit::Image({.name = "AdIcon",
                .parent = take->GetTransform(),
                .sprite = "icon_video",
                .anchor = Kit::kLeft,
                .position = {80, 0},
                .size = {86, 86}});
    auto* roulette = rect->GetGameObject()->AddComponent<Zentrik::RouletteModule>();
    // The module and the arrow state point at each other. The module is created first and given
    // the state, and only then can the state's data, which holds the module, be completed.
    roulette->SetSceneData({.arrow = state, .claimText = Kit::Caption(take), .displayAmount = amount});
    labels.roulette = roulette;
    labels.highlighted = _assets.Colour("textLight");
    // The same colour the labels were created with, so a label that returns to the default looks
    // as it did at the start.
    labels.defaultColor = dim;
    state->SetSceneData(labels);
    // Hides dial, needle, amount and button together, as they are all under this rectangle.
    rect->GetGameObject()->SetActive(false);
    return roulette;
}

}  // namespace content
