#include "content/scene/ScreensBuilder.h"

#include "content/scene/FinishScreenBuilder.h"
#include "content/scene/WidgetKit.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Prefab.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/core/FloatingMoney.h"
#include "game/core/ToyBox.h"
#include "game/core/UIShiny.h"
#include "game/screens/DailyBonusButton.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/FinishUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/RateMe.h"
#include "game/screens/RateMeStars.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/TutorialUI.h"
#include "game/screens/UIController.h"

#include <cmath>

namespace content {

namespace {

using engine::Vector2;
using Kit = WidgetKit;

constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kCentre{0.5f, 0.5f};
constexpr Vector2 kBottom{0.5f, 0.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kTopLeft{0.0f, 1.0f};

engine::CanvasGroup* Group(const char* name, engine::Transform* parent, float alpha) {
    engine::RectTransform* rect = Kit::Fill(name, parent);
    auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// A burst of confetti pieces over an opened card (the card clears it away).
engine::Prefab CardConfetti() {
    return engine::Prefab("Conffety", [](engine::Transform* parent) {
        engine::RectTransform* rect = Kit::Rect("Conffety", parent, kCentre, {0.0f, 0.0f}, {300.0f, 300.0f});
        const char* pieces[] = {"confetti_square", "confetti_circle", "confetti_strip", "confetti_triangle"};
        const engine::Color colours[] = {{1.0f, 0.3f, 0.4f, 1.0f},
                                         {0.3f, 0.8f, 1.0f, 1.0f},
                                         {1.0f, 0.85f, 0.2f, 1.0f},
                                         {0.5f, 0.9f, 0.4f, 1.0f}};
        for (int i = 0; i < 12; ++i) {
            const float angle = 30.0f * static_cast<float>(i);
            const Vector2 at{110.0f * std::cos(angle * 0.01745f), 110.0f * std::sin(angle * 0.01745f)};
            engine::UIImage* piece = Kit::Image("Piece_" + std::to_string(i), rect->GetTransform(),
                                                pieces[i % 4], kCentre, at, {36.0f, 36.0f}, colours[i % 4]);
            piece->GetTransform()->SetLocalRotation(angle);
            piece->SetRaycastTarget(false);
        }
        return rect->GetGameObject();
    });
}

// The coin label that rises from an opened card.
engine::Prefab CardMoneyLabel(engine::Color colour) {
    return engine::Prefab("FloatingMoney", [colour](engine::Transform* parent) {
        engine::Text* label =
            Kit::Label("FloatingMoney", parent, "", 56, kCentre, {0.0f, 60.0f}, {300.0f, 80.0f}, colour);
        label->GetGameObject()->AddComponent<Zentrik::FloatingMoney>()->SetSceneData(
            {.money = nullptr, .moneyUI = label, .isUI = true});
        return label->GetGameObject();
    });
}

}  // namespace

engine::Transform* ScreensBuilder::Screen(const char* name, engine::Transform* canvas) const {
    engine::RectTransform* rect = Kit::Fill(name, canvas);
    rect->GetGameObject()->SetActive(false);
    return rect->GetTransform();
}

ScreenRefs ScreensBuilder::Build(engine::Scene& scene, const ScreenEffects& effects) {
    ScreenRefs refs;
    engine::GameObject* canvasObject = scene.CreateGameObject("UI");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(0);
    canvasObject->AddComponent<engine::GraphicRaycaster>();
    engine::Transform* root = canvasObject->GetTransform();

    BuildMain(root, refs);
    BuildFinish(root, effects, refs);
    BuildScore(root, effects, refs);
    BuildOffline(root, refs);
    BuildTrophy(root, refs);
    BuildRevive(root, refs);
    BuildDailyBonus(root, refs);
    BuildTutorial(root, refs);
    engine::UIImage* splash =
        Kit::Cover("FakeSplash", root, _assets.Colour("splash", {0.04f, 0.08f, 0.19f, 1.0f}));
    Kit::Label("Title", splash->GetTransform(), "ZENTRIK", 140, kCentre, {0.0f, 120.0f}, {1000.0f, 200.0f},
               _assets.Colour("gold"));

    engine::GameObject* controllerObject = scene.CreateGameObject("UIController");
    refs.ui = controllerObject->AddComponent<Zentrik::UIController>();
    refs.ui->SetSceneData({
        .uiGroups = {refs.main, refs.finish, refs.score, refs.offline, refs.trophy, refs.revive,
                     refs.dailyBonus},
        .fakeSplash = splash,
        .settingsUi = nullptr,
        .tutorialUi = refs.tutorial,
    });
    return refs;
}

void ScreensBuilder::BuildMain(engine::Transform* canvas, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("main", nlohmann::json::object());
    const engine::Color light = _assets.Colour("textLight");
    const engine::Color gold = _assets.Colour("gold");
    engine::Transform* screen = Screen("MainUI", canvas);
    engine::CanvasGroup* group = Group("MainGroup", screen, 1.0f);
    engine::Transform* body = group->GetTransform();

    engine::RectTransform* top = Kit::Rect("TopLayer", body, kTop, {0.0f, -150.0f}, {1080.0f, 300.0f});
    engine::UIImage* moneyPanel =
        Kit::Image("MoneyPanel", top->GetTransform(), "panel_dark", kCentre, {0.0f, 20.0f}, {520.0f, 150.0f});
    Kit::Image("Coin", moneyPanel->GetTransform(), "coin", {0.0f, 0.5f}, {75.0f, 0.0f}, {100.0f, 100.0f});
    engine::Text* money = Kit::Label("MoneyText", moneyPanel->GetTransform(), "$0", 84, kCentre,
                                     {40.0f, 0.0f}, {380.0f, 130.0f}, gold);
    refs.monsterCounter = Kit::Label("MonsterCounter", top->GetTransform(), "0 FISH", 44, kCentre,
                                     {0.0f, -95.0f}, {520.0f, 60.0f}, light);

    engine::Button* toys = Kit::ButtonWith("ToysButton", body, "button_round", "", kTopRight,
                                           {-120.0f, -150.0f}, {170.0f, 170.0f});
    Kit::Image("Icon", toys->GetTransform(), "trophy", kCentre, {0.0f, 8.0f}, {110.0f, 110.0f});
    Kit::Label("Caption", toys->GetTransform(), _assets.Text("toysButton", "MY TOYS"), 30, kBottom,
               {0.0f, -22.0f}, {220.0f, 44.0f}, light);
    engine::UIImage* alert = Kit::Image("Alert", toys->GetTransform(), "button_round", kTopRight,
                                        {-20.0f, -20.0f}, {70.0f, 70.0f}, _assets.Colour("badge"));
    engine::Text* newToys = Kit::Label("NewToysCount", alert->GetTransform(), "0", 40, kCentre, {0.0f, 0.0f},
                                       {70.0f, 70.0f}, light);
    alert->GetGameObject()->SetActive(false);

    engine::UIImage* tapPanel = Kit::Image("TapPanel", body, "panel_dark", kCentre, {0.0f, -160.0f},
                                           {960.0f, 250.0f}, {1, 1, 1, 0.85f});
    engine::Text* tapText =
        Kit::Label("TutorialText", tapPanel->GetTransform(), _assets.Text("tapToPlay", "TAP TO PLAY"), 72,
                   kCentre, {0.0f, 40.0f}, {920.0f, 110.0f}, gold);
    engine::RectTransform* description =
        Kit::Rect("Description", tapPanel->GetTransform(), kCentre, {0.0f, -60.0f}, {900.0f, 80.0f});
    Kit::Label("Text", description->GetTransform(), "Catch toys, earn coins, dive deeper!", 40, kCentre,
               {0.0f, 0.0f}, {900.0f, 80.0f}, light);

    engine::RectTransform* fishes =
        Kit::Rect("FlyFishesMainMenu", body, kCentre, {0.0f, 200.0f}, {900.0f, 300.0f});
    const Vector2 fishAt[] = {{-330.0f, 40.0f}, {330.0f, 80.0f}, {-190.0f, -110.0f}, {200.0f, -90.0f}};
    const char* fishSprites[] = {"toy_00", "toy_08", "toy_04", "toy_11"};
    for (int i = 0; i < 4; ++i) {
        Kit::Image("Fish_" + std::to_string(i), fishes->GetTransform(), fishSprites[i], kCentre, fishAt[i],
                   {150.0f, 150.0f});
    }
    refs.flyFishesMainMenu = fishes->GetGameObject();

    engine::RectTransform* upgrades = Kit::Rect("Upgrades", body, kBottom, {0.0f, 230.0f}, {1080.0f, 300.0f});
    BuildUpgrades(upgrades->GetTransform(), refs);

    engine::UIImage* tutorialBack =
        Kit::Cover("TutorialBackround", body, _assets.Colour("blocker", {0, 0, 0, 0.8f}));
    engine::RectTransform* arrow = Kit::Image("TutorialArrow", tutorialBack->GetTransform(), "icon_video",
                                              kTopRight, {-120.0f, -380.0f}, {110.0f, 110.0f})
                                       ->GetRectTransform();
    arrow->SetAnchors(kTop, kTop);
    arrow->GetTransform()->SetLocalRotation(90.0f);
    Kit::Label("Hint", tutorialBack->GetTransform(), _assets.Text("trophyTutorial", "Open your new toys!"),
               56, kCentre, {0.0f, 200.0f}, {900.0f, 100.0f}, light);
    tutorialBack->GetGameObject()->SetActive(false);
    // The toys button stays above the tutorial's dark layer.
    toys->GetTransform()->SetAsLastSibling();

    Zentrik::RateMe* rate = BuildRateMe(screen);

    std::vector<Zentrik::RectOffsetObject> offsets(3);
    offsets[0].Object = top;
    offsets[0].Offset = ReadVector2(layout, "topOffset", {0.0f, 420.0f});
    offsets[1].Object = toys->GetComponent<engine::RectTransform>();
    offsets[1].Offset = ReadVector2(layout, "topOffset", {0.0f, 420.0f});
    offsets[2].Object = upgrades;
    offsets[2].Offset = ReadVector2(layout, "bottomOffset", {0.0f, -520.0f});

    refs.main = screen->GetGameObject()->AddComponent<Zentrik::MainUI>();
    refs.main->SetSceneData({
        .mainGroup = group,
        .topLayer = top,
        .tutorialBackround = tutorialBack->GetGameObject(),
        .tutorialArrow = arrow,
        .alert = alert->GetGameObject(),
        .description = description->GetGameObject(),
        .rateMe = rate,
        .toysButton = toys,
        .moneyText = money,
        .tutorialText = tapText,
        .newToysCount = newToys,
        .topObjects = {top, toys->GetComponent<engine::RectTransform>()},
        .botObjects = {upgrades},
        .offsetObjects = offsets,
        .flyFishesMainMenu = refs.flyFishesMainMenu,
        .iphonexTopLayerOffset = Read<float>(layout, "iphonexTopLayerOffset", -50.0f),
        .hideDelay = Read<float>(layout, "hideDelay", 0.3f),
        .myToysScale = Read<float>(layout, "myToysScale", 1.0f),
    });
}

void ScreensBuilder::BuildUpgrades(engine::Transform* parent, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("main", nlohmann::json::object());
    const Vector2 size = ReadVector2(layout, "upgradeButtonSize", {300.0f, 260.0f});
    const float spacing = Read<float>(layout, "upgradeSpacing", 340.0f);
    const engine::Color light = _assets.Colour("textLight");
    const nlohmann::json list = _assets.Texts().value("upgrades", nlohmann::json::array());
    const char* names[] = {"DepthUpgrade", "ToysUpgrade", "OfflineUpgrade"};
    const Zentrik::UpgradeType types[] = {Zentrik::UpgradeType::depth, Zentrik::UpgradeType::toys,
                                          Zentrik::UpgradeType::offline};
    for (size_t i = 0; i < 3; ++i) {
        const nlohmann::json entry = i < list.size() ? list[i] : nlohmann::json::object();
        engine::Button* button = Kit::ButtonWith(names[i], parent, "button_orange", "", kCentre,
                                                 {spacing * (static_cast<float>(i) - 1.0f), 0.0f}, size);
        engine::Transform* t = button->GetTransform();
        Kit::Label("Title", t, Read<std::string>(entry, "title", names[i]), 40, kTop, {0.0f, -40.0f},
                   {size.x - 20.0f, 56.0f}, light);
        engine::Text* value =
            Kit::Label("Value", t, "", 64, kCentre, {0.0f, 5.0f}, {size.x - 20.0f, 80.0f}, light);
        engine::Text* price = Kit::Label("Price", t, "", 44, kBottom, {0.0f, 45.0f}, {size.x - 20.0f, 60.0f},
                                         _assets.Colour("gold"));
        engine::UIImage* watch =
            Kit::Image("WatchAd", t, "icon_video", kBottom, {0.0f, 45.0f}, {80.0f, 80.0f});
        watch->GetGameObject()->SetActive(false);
        engine::RectTransform* stripe =
            Kit::Image("Shine", t, "white", {0.0f, 0.5f}, {-60.0f, 0.0f}, {40.0f, size.y}, {1, 1, 1, 0.35f})
                ->GetRectTransform();
        stripe->GetTransform()->SetLocalRotation(-20.0f);
        auto* shiny = button->GetGameObject()->AddComponent<Zentrik::UIShiny>();
        shiny->SetSceneData({.highlight = stripe, .sweepWidth = size.x + 120.0f});
        Zentrik::UpgradeButton made;
        made.Type = types[i];
        made.RVName = Read<std::string>(entry, "rv", "");
        made.Button = button;
        made.Value = value;
        made.Price = price;
        made.StartSymbol = Read<std::string>(entry, "start", "");
        made.EndSymbol = Read<std::string>(entry, "end", "");
        made.WatchAd = watch->GetGameObject();
        made.UiShiny = shiny;
        refs.upgradeButtons.push_back(made);
    }
}

Zentrik::RateMe* ScreensBuilder::BuildRateMe(engine::Transform* parent) const {
    const nlohmann::json layout = _assets.Layout().value("rate", nlohmann::json::object());
    engine::UIImage* blocker = Kit::Cover("Blocker", parent, {0.0f, 0.0f, 0.0f, 0.0f});
    blocker->GetGameObject()->SetActive(false);
    engine::UIImage* panel = Kit::Image("RateMe", parent, "panel", kCentre,
                                        {0.0f, Read<float>(layout, "hiddenY", -1400.0f)}, {900.0f, 620.0f});
    engine::Transform* t = panel->GetTransform();
    Kit::Label("Title", t, _assets.Text("rateTitle", "ENJOYING THE GAME?"), 60, kTop, {0.0f, -90.0f},
               {840.0f, 100.0f}, _assets.Colour("textDark"));
    engine::RectTransform* row = Kit::Rect("Stars", t, kCentre, {0.0f, 10.0f}, {800.0f, 150.0f});
    auto* stars = row->GetGameObject()->AddComponent<Zentrik::RateMeStars>();
    for (int i = 0; i < 5; ++i) {
        engine::Button* star =
            Kit::ButtonWith("Star" + std::to_string(i + 1), row->GetTransform(), "star_empty", "", kCentre,
                            {-320.0f + 160.0f * static_cast<float>(i), 0.0f}, {140.0f, 140.0f});
        engine::UIImage* lit =
            Kit::Image("ActiveStar", star->GetTransform(), "star", kCentre, {0.0f, 0.0f}, {140.0f, 140.0f});
        lit->GetGameObject()->SetActive(false);
        stars->stars.push_back({.starButton = star, .activeStar = lit->GetGameObject()});
    }
    engine::Button* later =
        Kit::ButtonWith("Later", t, "button_blue", "LATER", kBottom, {0.0f, 110.0f}, {420.0f, 140.0f});
    auto* rate = panel->GetGameObject()->AddComponent<Zentrik::RateMe>();
    rate->SetSceneData({.showDelay = Read<float>(layout, "showDelay", 1.0f),
                        .blocker = blocker->GetGameObject(),
                        .stars = stars});
    later->OnClick().Subscribe([rate] { rate->ShowOffer(false); });
    return rate;
}

void ScreensBuilder::BuildScore(engine::Transform* canvas, const ScreenEffects& effects,
                                ScreenRefs& refs) const {
    const engine::Color light = _assets.Colour("textLight");
    engine::Transform* screen = Screen("ScoreUI", canvas);
    engine::CanvasGroup* group = Group("ScoreGroup", screen, 0.0f);
    group->SetBlocksRaycasts(true);
    engine::UIImage* panel = Kit::Image("ToysLeftPanel", group->GetTransform(), "panel_dark", kTop,
                                        {0.0f, -170.0f}, {560.0f, 220.0f});
    Kit::Label("Caption", panel->GetTransform(), _assets.Text("toysLeftCaption", "TOYS TO CATCH"), 40, kTop,
               {0.0f, -45.0f}, {520.0f, 60.0f}, light);
    engine::Text* count = Kit::Label("ToysLeftCount", panel->GetTransform(), "0", 110, kCentre,
                                     {0.0f, -25.0f}, {520.0f, 130.0f}, _assets.Colour("gold"));
    engine::Button* speedUp = Kit::ButtonWith("TapToSpeedUp", group->GetTransform(), "button_green",
                                              _assets.Text("tapToSpeedUp", "TAP TO SPEED UP!"), kBottom,
                                              {0.0f, 360.0f}, {760.0f, 180.0f}, 60);
    Kit::SetShown(speedUp, false);
    refs.score = screen->GetGameObject()->AddComponent<Zentrik::ScoreUI>();
    refs.score->SetSceneData({
        .scoreGroup = group,
        .toysLeftCount = count,
        .tapToSpeedUp = speedUp->GetGameObject(),
        .confetty = effects.confetty,
        .dayBackgroundController = nullptr,
    });
}

void ScreensBuilder::BuildFinish(engine::Transform* canvas, const ScreenEffects& effects,
                                 ScreenRefs& refs) const {
    refs.finish = FinishScreenBuilder(_assets).Build(Screen("FinishUI", canvas), effects);
}

void ScreensBuilder::BuildOffline(engine::Transform* canvas, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("offline", nlohmann::json::object());
    const engine::Color dark = _assets.Colour("textDark");
    engine::Transform* screen = Screen("OfflineUI", canvas);
    engine::CanvasGroup* group = Group("OfflineGroup", screen, 0.0f);
    engine::Transform* body = group->GetTransform();
    Kit::Cover("Shade", body, _assets.Colour("panelShade", {0.04f, 0.08f, 0.19f, 0.6f}));
    engine::UIImage* panel = Kit::Image("Panel", body, "panel", kCentre, {0.0f, 120.0f}, {880.0f, 640.0f});
    engine::Transform* p = panel->GetTransform();
    Kit::Label("Title", p, _assets.Text("offlineTitle", "WELCOME BACK!"), 76, kTop, {0.0f, -90.0f},
               {840.0f, 110.0f}, dark);
    Kit::Label("Caption", p, _assets.Text("offlineCaption", ""), 40, kTop, {0.0f, -190.0f}, {800.0f, 100.0f},
               dark);
    Kit::Image("Coin", p, "coin", kCentre, {0.0f, -20.0f}, {160.0f, 160.0f});
    engine::Text* money = Kit::Label("MoneyText", p, "$0", 100, kBottom, {0.0f, 100.0f}, {840.0f, 130.0f},
                                     _assets.Colour("coinText"));
    engine::Button* claim =
        Kit::ButtonWith("ClaimCoins", body, "button_green", _assets.Text("claim", "CLAIM"), kCentre,
                        {0.0f, -360.0f}, {640.0f, 170.0f}, 64);
    engine::Button* twice =
        Kit::ButtonWith("DoubleCoins", body, "button_orange", _assets.Text("doubleClaim", "x2"), kCentre,
                        {0.0f, -560.0f}, {640.0f, 170.0f}, 64);
    engine::Button* thrice =
        Kit::ButtonWith("TripleCoins", body, "button_orange", _assets.Text("tripleClaim", "x3"), kCentre,
                        {0.0f, -560.0f}, {640.0f, 170.0f}, 64);
    Kit::SetShown(twice, false);
    Kit::SetShown(thrice, false);
    refs.offline = screen->GetGameObject()->AddComponent<Zentrik::OfflineUI>();
    refs.offline->SetSceneData({
        .offlineGroup = group,
        .claimCoins = claim,
        .doubleCoins = twice,
        .tripleCoins = thrice,
        .moneyText = money,
        .tripleShowChance = Read<float>(layout, "tripleShowChance", 50.0f),
    });
}

int ScreensBuilder::PriceOf(int id) const {
    for (const nlohmann::json& toy : _assets.Toys().value("toys", nlohmann::json::array())) {
        if (Read<int>(toy, "id", -1) == id) return Read<int>(toy, "price", 1);
    }
    return 1;
}

void ScreensBuilder::BuildTrophy(engine::Transform* canvas, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("trophy", nlohmann::json::object());
    const nlohmann::json& trophies = _assets.Trophies();
    const engine::Color dark = _assets.Colour("textDark");
    engine::Transform* screen = Screen("TrophyUI", canvas);
    engine::CanvasGroup* group = Group("TrophyUI", screen, 1.0f);
    engine::Transform* body = group->GetTransform();
    Kit::Cover("Backdrop", body, _assets.Colour("splash", {0.04f, 0.08f, 0.19f, 1.0f}));
    engine::Text* title = Kit::Label("Title", body, _assets.Text("trophyTitle", "MY TOYS"), 90, kTop,
                                     {0.0f, -130.0f}, {1000.0f, 140.0f}, _assets.Colour("gold"));

    engine::RectTransform* viewport =
        Kit::Rect("ScrollRect", body, kCentre, {0.0f, -60.0f}, {1020.0f, 1460.0f});
    auto* scroll = viewport->GetGameObject()->AddComponent<engine::ScrollRect>();
    Kit::Image("Viewport", viewport->GetTransform(), "", kCentre, {0.0f, 0.0f}, {1020.0f, 1460.0f},
               {1, 1, 1, 0.02f});
    const int columns = Read<int>(trophies, "columns", 3);
    const Vector2 card = ReadVector2(trophies, "cardSize", {300.0f, 360.0f});
    const float spacing = Read<float>(trophies, "spacing", 30.0f);
    const nlohmann::json cards = trophies.value("cards", nlohmann::json::array());
    const int rows = (static_cast<int>(cards.size()) + columns - 1) / std::max(columns, 1);
    engine::RectTransform* content = Kit::Rect("Content", viewport->GetTransform(), kTop, {0.0f, 0.0f},
                                               {1020.0f, rows * (card.y + spacing) + spacing});
    content->SetPivot({0.5f, 1.0f});
    for (size_t i = 0; i < cards.size(); ++i) {
        const int id = Read<int>(cards[i], "id", static_cast<int>(i));
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        const Vector2 at{(static_cast<float>(column) - (columns - 1) * 0.5f) * (card.x + spacing),
                         -spacing - card.y * 0.5f - static_cast<float>(row) * (card.y + spacing)};
        engine::UIImage* cardImage =
            Kit::Image("Card_" + std::to_string(id), content->GetTransform(), "panel", kTop, at, card);
        engine::Transform* c = cardImage->GetTransform();
        auto* boxButton = cardImage->GetGameObject()->AddComponent<engine::Button>();
        engine::UIImage* shine =
            Kit::Image("ToyShine", c, "shine", kCentre, {0.0f, 40.0f}, {260.0f, 260.0f}, {1, 1, 1, 0.0f});
        engine::UIImage* toyIcon =
            Kit::Image("ToyIcon", c, "toy_" + std::string(id < 10 ? "0" : "") + std::to_string(id), kCentre,
                       {0.0f, 40.0f}, {200.0f, 200.0f});
        engine::Text* name = Kit::Label("ToyName", c, Read<std::string>(cards[i], "title", ""), 36, kBottom,
                                        {0.0f, 80.0f}, {card.x - 20.0f, 50.0f}, dark);
        Kit::Label("Caption", c, Read<std::string>(cards[i], "caption", ""), 26, kBottom, {0.0f, 35.0f},
                   {card.x - 20.0f, 40.0f}, dark);
        engine::Text* count =
            Kit::Label("ToyCount", c, "", 30, kTopLeft, {100.0f, -34.0f}, {160.0f, 44.0f}, dark);
        engine::UIImage* coin = Kit::Image("Coin", c, "coin", kTopRight, {-50.0f, -50.0f}, {80.0f, 80.0f});
        engine::Text* price = Kit::Label("ToyPrice", coin->GetTransform(), "", 30, kBottom, {0.0f, -20.0f},
                                         {140.0f, 40.0f}, _assets.Colour("coinText"));
        coin->GetGameObject()->SetActive(false);
        auto* box = cardImage->GetGameObject()->AddComponent<Zentrik::ToyBox>();
        box->SetSceneData({
            .id = id,
            .price = PriceOf(id),
            .name = Read<std::string>(cards[i], "title", ""),
            .boxButton = boxButton,
            .toyIcon = toyIcon,
            .toyShine = shine,
            .coin = coin->GetGameObject(),
            .conffety = CardConfetti(),
            .floatingMoneyPrefab = CardMoneyLabel(_assets.Colour("coinText")),
            .toyName = name,
            .toyPrice = price,
            .toyCount = count,
        });
    }
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    scroll->SetHorizontal(false);

    // The scroll view does not clip: opaque bars above and below it hide the cards scrolled past.
    const engine::Color backdrop = _assets.Colour("splash", {0.04f, 0.08f, 0.19f, 1.0f});
    Kit::Image("TopBar", body, "", kTop, {0.0f, -95.0f}, {1080.0f, 190.0f}, backdrop);
    Kit::Image("BottomBar", body, "", kBottom, {0.0f, 115.0f}, {1080.0f, 230.0f}, backdrop);
    title->GetTransform()->SetAsLastSibling();
    engine::Button* back = Kit::ButtonWith("BackButton", body, "button_blue", _assets.Text("back", "BACK"),
                                           kBottom, {0.0f, 140.0f}, {520.0f, 160.0f}, 60);
    engine::UIImage* tutorialBack =
        Kit::Cover("TutorialBackground", body, _assets.Colour("blocker", {0, 0, 0, 0.6f}));
    tutorialBack->SetRaycastTarget(false);
    tutorialBack->GetGameObject()->SetActive(false);
    engine::RectTransform* arrow =
        Kit::Image("TutorialArrow", body, "icon_video", kBottom, {0.0f, 300.0f}, {110.0f, 110.0f})
            ->GetRectTransform();
    arrow->GetTransform()->SetLocalRotation(-90.0f);
    arrow->GetGameObject()->SetActive(false);
    back->GetTransform()->SetAsLastSibling();

    refs.trophy = screen->GetGameObject()->AddComponent<Zentrik::TrophyUI>();
    refs.trophy->SetSceneData({
        .trophyUI = group,
        .backButton = back,
        .tutorialBackground = tutorialBack->GetGameObject(),
        .tutorialArrow = arrow,
        .scrollRect = scroll,
        .content = content,
        .allElements = {title->GetRectTransform(), back->GetComponent<engine::RectTransform>()},
        .allElementsOffset = Read<float>(layout, "allElementsOffset", -50.0f),
        .tutorialCoinsCount = Read<int>(layout, "tutorialCoinsCount", 1),
    });
}

void ScreensBuilder::BuildRevive(engine::Transform* canvas, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("revive", nlohmann::json::object());
    const engine::Color light = _assets.Colour("textLight");
    engine::Transform* screen = Screen("ReviveUI", canvas);
    engine::CanvasGroup* group = Group("ReviveGroup", screen, 0.0f);
    engine::Transform* body = group->GetTransform();
    engine::UIImage* shade = Kit::Cover("Background", body, _assets.Colour("blocker", {0, 0, 0, 0.8f}));
    auto* background = shade->GetGameObject()->AddComponent<engine::Button>();
    Kit::Label("Title", body, _assets.Text("reviveTitle", "CONTINUE?"), 96, kCentre, {0.0f, 520.0f},
               {1000.0f, 140.0f}, light);
    Kit::Image("RingTrack", body, "ring_track", kCentre, {0.0f, 160.0f}, {460.0f, 460.0f});
    engine::UIImage* ring = Kit::Image("CircleProgress", body, "ring_fill", kCentre, {0.0f, 160.0f},
                                       {460.0f, 460.0f}, _assets.Colour("gold"));
    ring->SetType(engine::ImageType::Filled);
    ring->SetFillMethod(engine::FillMethod::Radial360);
    ring->SetFillOrigin(2);
    engine::Button* revive =
        Kit::ButtonWith("ReviveButton", body, "button_green", _assets.Text("reviveButton", "REVIVE"), kCentre,
                        {0.0f, -260.0f}, {640.0f, 180.0f}, 68);
    engine::UIImage* icon = Kit::Image("AdIcon", revive->GetTransform(), "icon_video", {0.0f, 0.5f},
                                       {80.0f, 0.0f}, {100.0f, 100.0f});
    engine::Text* noThanks = Kit::Label("NoThanks", body, _assets.Text("noThanks", "NO, THANKS"), 48, kCentre,
                                        {0.0f, -480.0f}, {600.0f, 80.0f}, light);
    noThanks->SetAlpha(0.0f);
    group->GetGameObject()->SetActive(false);
    refs.revive = screen->GetGameObject()->AddComponent<Zentrik::ReviveUI>();
    refs.revive->SetSceneData({
        .timerDuration = Read<float>(layout, "timerDuration", 5.0f),
        .noThanks = noThanks,
        .adIcon = icon->GetTransform(),
        .reviveGroup = group,
        .circleProgress = ring,
        .reviveButton = revive,
        .background = background,
    });
    // The offer's own object stays active; only its group comes and goes.
    screen->GetGameObject()->SetActive(true);
}

void ScreensBuilder::BuildDailyBonus(engine::Transform* canvas, ScreenRefs& refs) const {
    const engine::Color dark = _assets.Colour("textDark");
    const engine::Color light = _assets.Colour("textLight");
    engine::Transform* screen = Screen("DailyBonusUI", canvas);
    engine::CanvasGroup* group = Group("DailyBonusGroup", screen, 0.0f);
    engine::Transform* body = group->GetTransform();
    Kit::Cover("Shade", body, _assets.Colour("panelShade", {0.04f, 0.08f, 0.19f, 0.6f}));
    engine::UIImage* panel = Kit::Image("Panel", body, "panel", kCentre, {0.0f, 80.0f}, {960.0f, 900.0f});
    engine::Transform* p = panel->GetTransform();
    Kit::Label("Title", p, _assets.Text("dailyTitle", "DAILY BONUS"), 80, kTop, {0.0f, -90.0f},
               {900.0f, 120.0f}, dark);
    std::vector<Zentrik::DailyBonusButton*> days;
    const nlohmann::json list = _assets.Texts().value("dailyBonus", nlohmann::json::array());
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        const int column = static_cast<int>(i) % 3;
        const int row = static_cast<int>(i) / 3;
        const int day = Read<int>(entry, "day", static_cast<int>(i) + 1);
        // Laid out at twice their size: the row rests at half scale and today's grows a little.
        engine::UIImage* cell =
            Kit::Image("Day_" + std::to_string(day), p, "panel_dark", kCentre,
                       {-280.0f + 280.0f * column, 130.0f - 290.0f * row}, {500.0f, 520.0f});
        cell->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        Kit::Label("Day", cell->GetTransform(), "DAY " + std::to_string(day), 72, kTop, {0.0f, -70.0f},
                   {460.0f, 100.0f}, light);
        engine::UIImage* icon =
            Kit::Image("ImageIcon", cell->GetTransform(), Read<std::string>(entry, "icon", "coin"), kCentre,
                       {0.0f, 0.0f}, {220.0f, 220.0f});
        engine::Text* value =
            Kit::Label("Text", cell->GetTransform(), Read<std::string>(entry, "text", ""), 64, kBottom,
                       {0.0f, 70.0f}, {480.0f, 100.0f}, _assets.Colour("gold"));
        const std::string type = Read<std::string>(entry, "type", "money");
        const Zentrik::DailyBonusType bonusType = type == "depth"     ? Zentrik::DailyBonusType::depth
                                                  : type == "toys"    ? Zentrik::DailyBonusType::toys
                                                  : type == "offline" ? Zentrik::DailyBonusType::offline
                                                                      : Zentrik::DailyBonusType::money;
        auto* button = cell->GetGameObject()->AddComponent<Zentrik::DailyBonusButton>();
        button->SetSceneData({.day = day,
                              .bonusType = bonusType,
                              .moneyBonus = Read<int>(entry, "money", 0),
                              .upgradeBonus = Read<int>(entry, "levels", 0),
                              .imageIcon = icon,
                              .text = value,
                              .image = cell,
                              .commonSprite = "panel_dark",
                              .selectedSprite = "button_orange"});
        days.push_back(button);
    }
    engine::Button* collect =
        Kit::ButtonWith("CollectButton", body, "button_green", _assets.Text("collect", "COLLECT"), kCentre,
                        {0.0f, -520.0f}, {600.0f, 170.0f}, 64);
    // The claim panel covers the row and the collect button, so a bonus is collected once.
    engine::UIImage* claimScreen =
        Kit::Cover("ClaimScreen", body, _assets.Colour("blocker", {0, 0, 0, 0.8f}));
    engine::UIImage* card =
        Kit::Image("Card", claimScreen->GetTransform(), "panel", kCentre, {0.0f, 80.0f}, {760.0f, 640.0f});
    Kit::Image("Shine", card->GetTransform(), "shine", kCentre, {0.0f, 20.0f}, {560.0f, 560.0f},
               {1, 1, 1, 0.6f});
    engine::Text* win =
        Kit::Label("WinText", card->GetTransform(), "", 84, kTop, {0.0f, -80.0f}, {720.0f, 120.0f}, dark);
    engine::UIImage* claimIcon =
        Kit::Image("ClaimIcon", card->GetTransform(), "coin", kCentre, {0.0f, 10.0f}, {200.0f, 200.0f});
    engine::Text* claimValue = Kit::Label("ClaimValue", card->GetTransform(), "", 80, kBottom, {0.0f, 90.0f},
                                          {720.0f, 110.0f}, _assets.Colour("coinText"));
    claimScreen->GetGameObject()->SetActive(false);
    engine::Button* next =
        Kit::ButtonWith("ContinueButton", body, "button_blue", _assets.Text("continue", "CONTINUE"), kCentre,
                        {0.0f, -720.0f}, {520.0f, 140.0f}, 56);
    refs.dailyBonus = screen->GetGameObject()->AddComponent<Zentrik::DailyBonusUI>();
    refs.dailyBonus->SetSceneData({
        .dailyBonusGroup = group,
        .dailyBonusButton = days,
        .claimScreen = claimScreen->GetGameObject(),
        .claimIcon = claimIcon,
        .claimValue = claimValue,
        .winText = win,
        .continueButton = next,
        .collectButton = collect,
    });
}

void ScreensBuilder::BuildTutorial(engine::Transform* canvas, ScreenRefs& refs) const {
    engine::Transform* screen = Screen("TutorialUI", canvas);
    engine::CanvasGroup* group = Group("TutorialGroup", screen, 0.0f);
    engine::Transform* body = group->GetTransform();
    Kit::Cover("Shade", body, _assets.Colour("panelShade", {0.04f, 0.08f, 0.19f, 0.6f}));
    engine::UIImage* panel = Kit::Image("Panel", body, "panel", kCentre, {0.0f, 0.0f}, {880.0f, 520.0f});
    Kit::Label("Text", panel->GetTransform(), _assets.Text("tutorial", ""), 56, kCentre, {0.0f, 60.0f},
               {800.0f, 300.0f}, _assets.Colour("textDark"));
    engine::Button* exit = Kit::ButtonWith("ExitButton", panel->GetTransform(), "button_green",
                                           _assets.Text("tutorialExit", "GOT IT!"), kBottom, {0.0f, 110.0f},
                                           {480.0f, 150.0f}, 60);
    refs.tutorial = screen->GetGameObject()->AddComponent<Zentrik::TutorialUI>();
    refs.tutorial->SetSceneData({.tutorialGroup = group, .exitButton = exit});
}

}  // namespace content
