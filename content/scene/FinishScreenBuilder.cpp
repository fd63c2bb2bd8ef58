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

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kOfferSize{680.0f, 180.0f};
constexpr float kOfferY = -330.0f;  // the multiplied offers take the spot under the card

// A plain claim shown late: a caption with no plate.
engine::Button* LateClaim(const char* name, engine::Transform* body, std::string caption, float y) {
    engine::Button* button =
        Kit::ButtonWith(name, body, "", std::move(caption), kCentre, {0.0f, y}, {500.0f, 100.0f}, 48);
    button->GetComponent<engine::UIImage>()->SetColor({1, 1, 1, 0});
    Kit::SetShown(button, false);
    return button;
}

// One band of the roulette's dial: the arrow's angles (degrees, positive turns counter-clockwise),
// its entry and its label. The bands match the dial's art.
struct Band {
    float from, to;
    void (Zentrik::ArrowRouletteModule::*enter)();
    const char* name;
    const char* caption;
};
using Arrow = Zentrik::ArrowRouletteModule;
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

Zentrik::FinishUI* FinishScreenBuilder::Build(engine::Transform* screen, const ScreenEffects& effects) const {
    const nlohmann::json layout = _assets.Layout().value("finish", nlohmann::json::object());
    const engine::Color dark = _assets.Colour("textDark");
    engine::RectTransform* groupRect = Kit::Fill("FinishGroup", screen);
    auto* group = groupRect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(0.0f);
    engine::Transform* body = groupRect->GetTransform();
    Kit::Cover("Shade", body, _assets.Colour("panelShade", {0.04f, 0.08f, 0.19f, 0.6f}));
    engine::UIImage* panel = Kit::Image("Panel", body, "panel", kCentre, {0.0f, 160.0f}, {880.0f, 700.0f});
    engine::Transform* p = panel->GetTransform();
    Kit::Image("Shine", p, "shine", kCentre, {0.0f, 40.0f}, {560.0f, 560.0f}, {1, 1, 1, 0.6f});
    Kit::Label("Title", p, _assets.Text("finishTitle", "GREAT CATCH!"), 80, kTop, {0.0f, -90.0f},
               {840.0f, 120.0f}, dark);
    Kit::Image("Coin", p, "coin", kCentre, {0.0f, 30.0f}, {190.0f, 190.0f});
    engine::Text* money = Kit::Label("MoneyText", p, "$0", 110, kBottom, {0.0f, 120.0f}, {840.0f, 140.0f},
                                     _assets.Colour("coinText"));

    engine::Button* twice = OfferButton("DoubleCoins", body, "doubleClaim", "x2 CLAIM");
    engine::Button* thrice = OfferButton("TripleCoins", body, "tripleClaim", "x3 CLAIM");
    engine::Button* claimX = OfferButton("ClaimX", body, "claimX", "CLAIM X10");
    engine::Button* extension = OfferButton("RvExtension", body, "claim", "CLAIM");
    engine::Button* claim =
        Kit::ButtonWith("ClaimCoins", body, "button_green", _assets.Text("claim", "CLAIM"), kCentre,
                        {0.0f, -540.0f}, {520.0f, 150.0f}, 64);
    const std::string noThanksText = _assets.Text("noThanks", "NO, THANKS");
    engine::Button* noThanks = LateClaim("NoThanks", body, noThanksText, -700.0f);
    engine::Button* rouletteExit = LateClaim("RouletteExit", body, noThanksText, -735.0f);
    Zentrik::DescendingRV* descending = BuildDescending(extension, noThanks);
    engine::Button* rouletteTake = nullptr;
    Zentrik::RouletteModule* roulette = BuildRoulette(body, rouletteTake);

    engine::RectTransform* mistplay =
        Kit::Rect("MistplayParent", body, kTop, {0.0f, -180.0f}, {800.0f, 160.0f});
    engine::Transform* m = mistplay->GetTransform();
    engine::RectTransform* awesome = Kit::Rect("AwesomeText", m, kCentre, {0.0f, 60.0f}, {800.0f, 60.0f});
    Kit::Label("Caption", m, _assets.Text("rewardsProgress", "REWARDS UNLOCK"), 40, kCentre, {0.0f, 45.0f},
               {700.0f, 50.0f}, _assets.Colour("textLight"));
    Kit::Image("BarTrack", m, "bar_track", kCentre, {0.0f, -20.0f}, {700.0f, 60.0f});
    engine::UIImage* bar = Kit::Image("ProgressBar", m, "bar_fill", kCentre, {0.0f, -20.0f}, {700.0f, 60.0f},
                                      _assets.Colour("gold"));
    bar->SetType(engine::ImageType::Filled);
    bar->SetFillMethod(engine::FillMethod::Horizontal);
    bar->SetFillAmount(0.0f);
    engine::UIImage* lightImage = Kit::Image("MistplayLight", m, "shine", {1.0f, 0.5f}, {-20.0f, -20.0f},
                                             {140.0f, 140.0f}, {1, 1, 1, 0.5f});
    engine::UIImage* locked =
        Kit::Image("ClosedMistplay", m, "icon_close", {1.0f, 0.5f}, {-20.0f, -20.0f}, {80.0f, 80.0f});
    engine::Text* percents = Kit::Label("MistplayPercents", m, "0%", 40, kCentre, {0.0f, -20.0f},
                                        {700.0f, 60.0f}, _assets.Colour("textLight"));
    mistplay->GetGameObject()->SetActive(false);

    auto* finish = screen->GetGameObject()->AddComponent<Zentrik::FinishUI>();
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
        .tripleShowChance = Read<float>(layout, "tripleShowChance", 50.0f),
        .moneyText = money,
        .claimXText = Kit::Caption(claimX),
    });
    return finish;
}

engine::Button* FinishScreenBuilder::OfferButton(const char* name, engine::Transform* body, const char* key,
                                                 const char* fallback) const {
    engine::Button* button = Kit::ButtonWith(name, body, "button_orange", _assets.Text(key, fallback),
                                             kCentre, {0.0f, kOfferY}, kOfferSize, 64);
    Kit::Image("AdIcon", button->GetTransform(), "icon_video", {0.0f, 0.5f}, {80.0f, 0.0f}, {90.0f, 90.0f});
    Kit::SetShown(button, false);
    return button;
}

Zentrik::DescendingRV* FinishScreenBuilder::BuildDescending(engine::Button* take,
                                                            engine::Button* noThanks) const {
    // The multiplier rides on the take button's right end.
    engine::UIImage* badge = Kit::Image("Multiplyer", take->GetTransform(), s::kBadgeX5, {1.0f, 0.5f},
                                        {-40.0f, 20.0f}, {170.0f, 170.0f});
    badge->SetRaycastTarget(false);
    badge->GetTransform()->SetLocalRotation(-12.0f);
    const engine::Color light = _assets.Colour("textLight");
    Kit::Label("X", badge->GetTransform(), "x", 44, kCentre, {-34.0f, 0.0f}, {50.0f, 60.0f}, light);
    engine::Text* number =
        Kit::Label("Text", badge->GetTransform(), "5", 76, kCentre, {12.0f, 4.0f}, {80.0f, 90.0f}, light);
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

Zentrik::RouletteModule* FinishScreenBuilder::BuildRoulette(engine::Transform* body,
                                                            engine::Button*& take) const {
    const nlohmann::json layout = _assets.Layout().value("roulette", nlohmann::json::object());
    // The roulette's centre is the arrow's pivot, at the middle of the dial's bottom edge.
    engine::RectTransform* rect = Kit::Rect("Roulette", body, kCentre, {0.0f, -455.0f}, {600.0f, 300.0f});
    engine::Transform* r = rect->GetTransform();
    engine::UIImage* dial =
        Kit::Image("Dial", r, s::kRouletteDial, kCentre, {0.0f, 140.0f}, {560.0f, 280.0f});
    dial->SetRaycastTarget(false);
    Zentrik::RouletteSegments::SceneData segments;
    Zentrik::ArrowRouletteModule::SceneData labels;
    engine::Text** slots[] = {&labels.x2,  &labels.x3,  &labels.x4, &labels.x5,
                              &labels._x4, &labels._x3, &labels._x2};
    const engine::Color dim = _assets.Colour("rouletteLabel", {0.12f, 0.16f, 0.33f, 0.85f});
    for (std::size_t i = 0; i < std::size(kBands); ++i) {
        const Band& band = kBands[i];
        const float middle = (band.from + band.to) * 0.5f * engine::Mathf::Deg2Rad;
        const Vector2 at{-std::sin(middle) * 205.0f, std::cos(middle) * 205.0f};
        *slots[i] = Kit::Label(band.name, r, band.caption, 44, kCentre, at, {110.0f, 60.0f}, dim);
        (*slots[i])->GetTransform()->SetLocalRotation(band.from * 0.5f + band.to * 0.5f);
        segments.segments.push_back({band.from, band.to, band.enter});
    }
    // Drawn over the labels.
    engine::UIImage* needle =
        Kit::Image("Arrow", r, s::kRouletteArrow, kCentre, {0.0f, 0.0f}, {64.0f, 224.0f});
    needle->GetRectTransform()->SetPivot({0.5f, 0.125f});
    needle->SetRaycastTarget(false);
    auto* state = needle->GetGameObject()->AddComponent<Zentrik::ArrowRouletteModule>();
    auto* swing = needle->GetGameObject()->AddComponent<Zentrik::ArrowRotateController>();
    swing->upD = Read<float>(layout, "upD", 80.0f);
    swing->downD = Read<float>(layout, "downD", -80.0f);
    swing->interval = Read<float>(layout, "interval", 0.0f);
    swing->speedHalf = Read<float>(layout, "speedHalf", 0.6f);
    segments.arrowState = state;
    segments.arrow = needle->GetTransform();
    needle->GetGameObject()->AddComponent<Zentrik::RouletteSegments>()->SetSceneData(std::move(segments));

    engine::Text* amount = Kit::Label("DisplayAmount", r, "0", 52, kCentre, {0.0f, -62.0f}, {500.0f, 64.0f},
                                      _assets.Colour("gold"));
    take = Kit::ButtonWith("RouletteCoins", r, "button_orange", "CLAIM", kCentre, {0.0f, -165.0f},
                           {620.0f, 150.0f}, 60);
    Kit::Image("AdIcon", take->GetTransform(), "icon_video", {0.0f, 0.5f}, {80.0f, 0.0f}, {86.0f, 86.0f});
    auto* roulette = rect->GetGameObject()->AddComponent<Zentrik::RouletteModule>();
    roulette->SetSceneData({.arrow = state, .claimText = Kit::Caption(take), .displayAmount = amount});
    labels.roulette = roulette;
    labels.highlighted = _assets.Colour("textLight");
    labels.defaultColor = dim;
    state->SetSceneData(labels);
    rect->GetGameObject()->SetActive(false);
    return roulette;
}

}  // namespace content
