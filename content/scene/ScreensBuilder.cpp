/*
 * Builds the game scene's UI canvas in code: the widget trees of the screens, the components that
 * run them and the references those components need, some of it through helper builders. Build
 * owns the order. It passes one ScreenRefs through the steps, and the steps for the follow drawer,
 * the settings and the gift look up the main screen that the first step stored there. Siblings
 * made later lie on top, so creation order is also the layering, corrected in places by moving a
 * sibling. The UIController comes last and takes the finished references.
 */
#include "content/scene/ScreensBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/ButtonBehavioursBuilder.h"
#include "content/scene/CrossPromoBuilder.h"
#include "content/scene/FinishScreenBuilder.h"
#include "content/scene/GiftBuilder.h"
#include "content/scene/ProductSettings.h"
#include "content/scene/SettingsScreenBuilder.h"
#include "content/scene/SplashTitle.h"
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
#include "game/core/Core.h"
#include "game/core/FloatingMoney.h"
#include "game/core/SessionController.h"
#include "game/core/ToyBox.h"
#include "game/core/UIShiny.h"
#include "game/screens/ButtonOrvex.h"
#include "game/screens/CrossPromoDownloader.h"
#include "game/screens/DailyBonusButton.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/FinishUI.h"
#include "game/screens/FollowUs.h"
#include "game/screens/GiftTimer.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/RateMe.h"
#include "game/screens/RateMeStars.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/TutorialUI.h"
#include "game/screens/UIController.h"
#include "game/services/StorageModule.h"

#include <cmath>

namespace content {

namespace {

using engine::Vector2;
using Kit = WidgetKit;

// The upgrade buttons' plate, whose caption colour their labels take.
constexpr std::string_view kUpgradePlate = "button_orange";

// Full-size child that carries a screen's content, so the content can be faded or switched apart
// from the screen object. The name matters for the main screen: "MainGroup" is looked up again by
// the follow, settings and gift steps. Alpha 1 is used for the main screen and the trophy room, 0
// for the groups that start out transparent.
engine::CanvasGroup* Group(const char* name, engine::Transform* parent, float alpha) {
    engine::RectTransform* rect = Kit::Fill({.name = name, .parent = parent});
    auto* group = rect->GetGameObject()->AddComponent<engine::CanvasGroup>();
    group->SetAlpha(alpha);
    return group;
}

// A burst of confetti pieces over an opened card (the card clears it away).
engine::Prefab CardConfetti(std::vector<engine::Color> colours) {
    // The lambda keeps its own copy of the colours, since it runs when the prefab is instantiated,
    // after the caller's vector is gone. The list must not be empty because of the modulo below;
    // SceneAssets::Colours sees to that by falling back to white.
    return engine::Prefab("Conffety", [colours = std::move(colours)](engine::Transform* parent) {
        engine::RectTransform* rect = Kit::Rect({.name = "Conffety", .parent = parent, .size = {300, 300}});
        const char* pieces[] = {"confetti_square", "confetti_circle", "confetti_strip", "confetti_triangle"};
        for (int i = 0; i < 12; ++i) {
            const float angle = 30.0f * static_cast<float>(i);
            // Twelve pieces 30 degrees apart on a circle of radius 110; 0.01745 is about pi / 180
            // and turns degrees into radians. Piece 3 stands at 90 degrees, so near (0, 110). By 3
            // % 4 it is the triangle, and with three colours it takes colour 0.
            const Vector2 at{110.0f * std::cos(angle * 0.01745f), 110.0f * std::sin(angle * 0.01745f)};
            engine::UIImage* piece = Kit::Image({.name = "Piece_" + std::to_string(i),
                                                 .parent = rect->GetTransform(),
                                                 .sprite = pieces[i % 4],
                                                 .position = at,
                                                 .size = {36, 36},
                                                 .colour = colours[i % colours.size()]});
            piece->GetTransform()->SetLocalRotation(angle);
            // Taps go through the pieces to the card under them.
            piece->SetRaycastTarget(false);
        }
        return rect->GetGameObject();
    });
}

// The coin label that rises from an opened card.
engine::Prefab CardMoneyLabel(engine::Color colour) {
    return engine::Prefab("FloatingMoney", [colour](engine::Transform* parent) {
        engine::Text* label = Kit::Label({.name = "FloatingMoney",
                                          .parent = parent,
                                          .fontSize = 56,
                                          .position = {0, 60},
                                          .size = {300, 80},
                                          .colour = colour});
        // isUI goes with moneyUI: this label is a canvas Text, so the money slot stays null.
        label->GetGameObject()->AddComponent<Zentrik::FloatingMoney>()->SetSceneData(
            {.money = nullptr, .moneyUI = label, .isUI = true});
        return label->GetGameObject();
    });
}

}  // namespace

// Makes a screen's root object, filling the canvas and switched off. Widgets and components are
// added while it is off, so a half-built screen does not show. The caller keeps the returned
// transform to hang the content on it and to attach the screen's component once its parts exist.
engine::Transform* ScreensBuilder::Screen(const char* name, engine::Transform* canvas) const {
    engine::RectTransform* rect = Kit::Fill({.name = name, .parent = canvas});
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

    // Main goes first because the follow, settings and gift steps reach into refs.main. Follow
    // goes before settings, since the settings step lifts the tutorial's dark layer above what the
    // main body holds by then, the follow drawer included. The gift step then slips its button
    // under that layer itself.
    BuildMain(root, refs);
    BuildFinish(root, effects, refs);
    BuildScore(root, effects, refs);
    BuildOffline(root, refs);
    BuildTrophy(root, refs);
    BuildRevive(root, refs);
    BuildDailyBonus(root, refs);
    BuildFollowUs(refs);
    BuildSettings(root, refs);
    BuildGift(root, effects, refs);
    BuildTutorial(root, refs);
    // Added after the screens, so it covers them. The title is its child and therefore shows and
    // hides with it.
    engine::UIImage* splash =
        Kit::Cover({.name = "FakeSplash", .parent = root, .colour = _assets.Colour("splash")});
    BuildSplashTitle(splash->GetTransform(), _assets);
    const ButtonBehavioursBuilder behaviours(_assets);
    // Both passes take the canvas root and come after the screens, so the buttons they are to work
    // on already exist. A screen built below this point would not be in the tree they are given.
    behaviours.GivePressFeelAndRewards(root);
    behaviours.Place(root);

    // An object of its own beside the canvas, so a screen that is switched off does not take it
    // along.
    scene.CreateGameObject("CrossPromoDownloader")->AddComponent<Zentrik::CrossPromoDownloader>();

    engine::GameObject* controllerObject = scene.CreateGameObject("UIController");
    refs.ui = controllerObject->AddComponent<Zentrik::UIController>();
    // Settings and tutorial have slots of their own and stay out of uiGroups; the gift is returned
    // in refs but not handed to the controller. The data is copied out of refs at this moment, so
    // the call must follow the build steps, or unset pointers would go in.
    refs.ui->SetSceneData({
        .uiGroups = {refs.main, refs.finish, refs.score, refs.offline, refs.trophy, refs.revive,
                     refs.dailyBonus},
        .fakeSplash = splash,
        .settingsUi = refs.settings,
        .tutorialUi = refs.tutorial,
    });
    return refs;
}

void ScreensBuilder::BuildMain(engine::Transform* canvas, ScreenRefs& refs) const {
    // A missing "main" section gives an empty object. The Require lookups below then report their
    // keys and yield zero, and the build goes on.
    const nlohmann::json layout = _assets.Layout().value("main", nlohmann::json::object());
    const engine::Color light = _assets.Colour("textLight");
    const engine::Color gold = _assets.Colour("gold");
    engine::Transform* screen = Screen("MainUI", canvas);
    engine::CanvasGroup* group = Group("MainGroup", screen, 1.0f);
    engine::Transform* body = group->GetTransform();

    engine::RectTransform* top = Kit::Rect({.name = "TopLayer",
                                            .parent = body,
                                            .anchor = Kit::kTop,
                                            .position = {0, -150},
                                            .size = {1080, 300}});
    engine::UIImage* moneyPanel = Kit::Image({.name = "MoneyPanel",
                                              .parent = top->GetTransform(),
                                              .sprite = "panel_dark",
                                              .position = {0, 20},
                                              .size = {520, 150}});
    Kit::Image({.name = "Coin",
                .parent = moneyPanel->GetTransform(),
                .sprite = "coin",
                .anchor = Kit::kLeft,
                .position = {75, 0},
                .size = {100, 100}});
    engine::Text* money = Kit::Label({.name = "MoneyText",
                                      .parent = moneyPanel->GetTransform(),
                                      .text = "$0",
                                      .fontSize = 84,
                                      .position = {60, 0},
                                      .size = {340, 100},
                                      .colour = gold});
    // Labels over the open world stand on plates of their own: the world moves behind them.
    engine::UIImage* counterPlate = Kit::Image({.name = "CounterPlate",
                                                .parent = top->GetTransform(),
                                                .sprite = "panel_dark",
                                                .position = {0, -95},
                                                .size = RequireVector2(layout, "counterPlateSize")});
    // A sibling of the plate, made after it to be drawn on top. It has the same centre and is
    // smaller by the plate inset, which keeps the text off the border. The two positions are
    // written separately, so moving one means moving the other.
    refs.monsterCounter = Kit::Label({.name = "MonsterCounter",
                                      .parent = top->GetTransform(),
                                      .text = "0 FISH",
                                      .fontSize = 40,
                                      .position = {0, -95},
                                      .size = RequireVector2(layout, "counterPlateSize") - Kit::kPlateInset,
                                      .colour = light});
    counterPlate->SetRaycastTarget(false);

    engine::Button* toys = Kit::Button({.name = "ToysButton",
                                        .parent = body,
                                        .sprite = "button_round",
                                        .anchor = Kit::kTopRight,
                                        .position = RequireVector2(layout, "toysButtonPosition"),
                                        .size = {170, 170}});
    Kit::Image({.name = "Icon",
                .parent = toys->GetTransform(),
                .sprite = "trophy",
                .position = {0, 8},
                .size = {110, 110}});
    // Plate and caption share the anchor, the offset and the layout key for their size. Their
    // centre lies 22 units below the button's bottom edge, so the caption hangs over that edge and
    // leaves the icon free.
    engine::UIImage* captionPlate = Kit::Image({.name = "CaptionPlate",
                                                .parent = toys->GetTransform(),
                                                .sprite = "panel_dark",
                                                .anchor = Kit::kBottom,
                                                .position = {0, -22},
                                                .size = RequireVector2(layout, "toysCaptionSize")});
    captionPlate->SetRaycastTarget(false);
    Kit::Label({.name = "Caption",
                .parent = toys->GetTransform(),
                .text = _assets.Text("toysButton"),
                .fontSize = 28,
                .anchor = Kit::kBottom,
                .position = {0, -22},
                .size = RequireVector2(layout, "toysCaptionSize") - Kit::kPlateInset,
                .colour = light});
    // The count is a child of the badge, so one SetActive hides both. The badge starts switched
    // off, which means the "0" is not seen until the main screen, which gets both pointers, has a
    // number to show.
    engine::UIImage* alert = Kit::Image({.name = "Alert",
                                         .parent = toys->GetTransform(),
                                         .sprite = "button_round",
                                         .anchor = Kit::kTopRight,
                                         .position = {-20, -20},
                                         .size = {70, 70},
                                         .colour = _assets.Colour("badge")});
    engine::Text* newToys = Kit::Label({.name = "NewToysCount",
                                        .parent = alert->GetTransform(),
                                        .text = "0",
                                        .fontSize = 40,
                                        .size = {70, 70},
                                        .colour = light});
    alert->GetGameObject()->SetActive(false);

    engine::UIImage* tapPanel = Kit::Image({.name = "TapPanel",
                                            .parent = body,
                                            .sprite = "panel_dark",
                                            .position = {0, -160},
                                            .size = {960, 250},
                                            .colour = _assets.Colour("tapPanel")});
    engine::Text* tapText = Kit::Label({.name = "TutorialText",
                                        .parent = tapPanel->GetTransform(),
                                        .text = _assets.Text("tapToPlay"),
                                        .fontSize = 72,
                                        .position = {0, 40},
                                        .size = {920, 110},
                                        .colour = gold});
    engine::RectTransform* description = Kit::Rect(
        {.name = "Description", .parent = tapPanel->GetTransform(), .position = {0, -60}, .size = {900, 80}});
    Kit::Label({.name = "Text",
                .parent = description->GetTransform(),
                .text = "Catch toys, earn coins, dive deeper!",
                .fontSize = 40,
                .size = {900, 80},
                .colour = light});

    engine::RectTransform* fishes =
        Kit::Rect({.name = "FlyFishesMainMenu", .parent = body, .position = {0, 200}, .size = {900, 300}});
    const Vector2 fishAt[] = {{-330.0f, 40.0f}, {330.0f, 80.0f}, {-190.0f, -110.0f}, {200.0f, -90.0f}};
    const char* fishSprites[] = {"toy_00", "toy_08", "toy_04", "toy_11"};
    // The bound 4 has to match the length of both arrays, which are read by the same index: fish 1
    // is toy_08 at (330, 80).
    for (int i = 0; i < 4; ++i) {
        Kit::Image({.name = "Fish_" + std::to_string(i),
                    .parent = fishes->GetTransform(),
                    .sprite = fishSprites[i],
                    .position = fishAt[i],
                    .size = {150, 150}});
    }
    refs.flyFishesMainMenu = fishes->GetGameObject();

    // One rect for the three buttons: MainUI gets the strip in botObjects and offsetObjects, and
    // the buttons move with their parent. Just its height on the screen comes from the layout.
    engine::RectTransform* upgrades = Kit::Rect({.name = "Upgrades",
                                                 .parent = body,
                                                 .anchor = Kit::kBottom,
                                                 .position = {0, Require<float>(layout, "upgradeY")},
                                                 .size = {1080, 300}});
    BuildUpgrades(upgrades->GetTransform(), refs);

    // Under the tutorial's dark layer, like the rest of the screen.
    const CrossPromoBuilder promoBuilder(_assets);
    Zentrik::CrossPromo* crossPromo = promoBuilder.Build(body);
    promoBuilder.BuildCheatZones(body);

    // Made after the rest of the body, so it darkens what is there already. The arrow and the hint
    // are its children and so come and go with it.
    engine::UIImage* tutorialBack =
        Kit::Cover({.name = "TutorialBackround", .parent = body, .colour = _assets.Colour("blocker")});
    engine::RectTransform* arrow = Kit::Image({.name = "TutorialArrow",
                                               .parent = tutorialBack->GetTransform(),
                                               .sprite = "icon_video",
                                               .anchor = Kit::kTopRight,
                                               .position = {-120, -380},
                                               .size = {110, 110}})
                                       ->GetRectTransform();
    // The trophy room turns the same sprite by -90, so the two arrows point opposite ways.
    arrow->GetTransform()->SetLocalRotation(90.0f);
    Kit::Label({.name = "Hint",
                .parent = tutorialBack->GetTransform(),
                .text = _assets.Text("trophyTutorial"),
                .fontSize = 56,
                .position = {0, 200},
                .size = {900, 100},
                .colour = light});
    tutorialBack->GetGameObject()->SetActive(false);
    // The toys button stays above the tutorial's dark layer.
    toys->GetTransform()->SetAsLastSibling();

    Zentrik::RateMe* rate = BuildRateMe(screen);

    // The top layer and the toys button share one offset key and so keep their places relative to
    // each other; the upgrade strip has a key of its own. The vector is sized to 3 first, hence
    // the assignments by index: a fourth object needs a larger size.
    std::vector<Zentrik::RectOffsetObject> offsets(3);
    offsets[0].Object = top;
    offsets[0].Offset = RequireVector2(layout, "topOffset");
    offsets[1].Object = toys->GetComponent<engine::RectTransform>();
    offsets[1].Offset = RequireVector2(layout, "topOffset");
    offsets[2].Object = upgrades;
    offsets[2].Offset = RequireVector2(layout, "bottomOffset");

    refs.main = screen->GetGameObject()->AddComponent<Zentrik::MainUI>();
    // Set once the widgets exist, since the data holds plain pointers to them. The toys button
    // goes in twice, as the button to press and as a rect among the top objects, because it hangs
    // from the body and not from the top layer.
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
        .hideDelay = Require<float>(layout, "hideDelay"),
        .tutorialTextFadeAlpha = Require<float>(layout, "tapTextFadeAlpha"),
        .crossPromo = crossPromo,
    });
    // The trophy tutorial starts when the main screen comes back with new toys waiting in the room.
    Zentrik::MainUI* main = refs.main;
    // The handler holds a plain pointer to the very component whose event it listens to. It leaves
    // early while there is no session or there are no upgrades, then reads the stored count: 0,
    // which is also the default when nothing is stored, starts nothing, while 2 calls
    // TryShowTutorial.
    main->ShowGroup().Subscribe([main](Zentrik::UIGoup*) {
        if (!Zentrik::SessionController::HasInstance() || Zentrik::Core::Upgrades() == nullptr) return;
        if (Orvex::StorageModule::GetValue<int>("new_toys_count", 0) > 0) main->TryShowTutorial();
    });
}

// The names, the types and the "upgrades" list of the texts are matched by index, so their order
// must agree: depth, toys, offline. The finished records are appended to refs.upgradeButtons in
// that order. Nothing is cleared first, so the method is to run once per ScreenRefs.
void ScreensBuilder::BuildUpgrades(engine::Transform* parent, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("main", nlohmann::json::object());
    const Vector2 size = RequireVector2(layout, "upgradeButtonSize");
    const float spacing = Require<float>(layout, "upgradeSpacing");
    // The labels read on the plate as a caption does.
    const engine::Color onPlate = Kit::CaptionColourOn(kUpgradePlate);
    const nlohmann::json list = _assets.Texts().value("upgrades", nlohmann::json::array());
    const char* names[] = {"DepthUpgrade", "ToysUpgrade", "OfflineUpgrade"};
    const Zentrik::UpgradeType types[] = {Zentrik::UpgradeType::depth, Zentrik::UpgradeType::toys,
                                          Zentrik::UpgradeType::offline};
    for (size_t i = 0; i < 3; ++i) {
        // A short list gives an empty entry, and Read then falls back without a log line: the
        // title becomes the object's name, such as DepthUpgrade, and the symbols stay empty.
        const nlohmann::json entry = i < list.size() ? list[i] : nlohmann::json::object();
        // The - 1 centres the row on the strip: with a spacing of 340 the buttons stand at -340, 0
        // and 340.
        engine::Button* button = Kit::Button({.name = names[i],
                                              .parent = parent,
                                              .sprite = kUpgradePlate,
                                              .position = {spacing * (static_cast<float>(i) - 1.0f), 0.0f},
                                              .size = size});
        engine::Transform* t = button->GetTransform();
        Kit::Label({.name = "Title",
                    .parent = t,
                    .text = Read<std::string>(entry, "title", names[i]),
                    .fontSize = 40,
                    .anchor = Kit::kTop,
                    .position = {0, -50},
                    .size = {size.x - Kit::kPlateInset.x, 44.0f},
                    .colour = onPlate});
        // Value and Price get no text here; their pointers go out in the UpgradeButton record, for
        // the code that knows the current level and cost.
        engine::Text* value = Kit::Label({.name = "Value",
                                          .parent = t,
                                          .fontSize = 64,
                                          .position = {0, 5},
                                          .size = {size.x - Kit::kPlateInset.x, 76.0f},
                                          .colour = onPlate});
        engine::Text* price = Kit::Label({.name = "Price",
                                          .parent = t,
                                          .fontSize = 44,
                                          .anchor = Kit::kBottom,
                                          .position = {0, 55},
                                          .size = {size.x - Kit::kPlateInset.x, 44.0f},
                                          .colour = onPlate});
        // Sits on nearly the same spot as the price and would overlap it, so it starts switched
        // off. The record carries its object for the code that swaps the two.
        engine::UIImage* watch = Kit::Image({.name = "WatchAd",
                                             .parent = t,
                                             .sprite = "icon_video",
                                             .anchor = Kit::kBottom,
                                             .position = {0, 45},
                                             .size = {80, 80}});
        watch->GetGameObject()->SetActive(false);
        engine::RectTransform* stripe = Kit::Image({.name = "Shine",
                                                    .parent = t,
                                                    .sprite = "white",
                                                    .anchor = Kit::kLeft,
                                                    .position = {-60, 0},
                                                    .size = {40.0f, size.y},
                                                    .colour = _assets.Colour("highlight")})
                                            ->GetRectTransform();
        stripe->GetTransform()->SetLocalRotation(-20.0f);
        auto* shiny = button->GetGameObject()->AddComponent<Zentrik::UIShiny>();
        // The stripe starts 60 units left of the button and the sweep is 120 longer than the
        // button is wide, so it ends 60 past the right edge: on a 300-wide button it goes from -60
        // to 360.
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

// Builds the rating window under the given parent: the blocker first, then the panel, which
// therefore lies above it. The blocker starts switched off, and the panel starts at the layout's
// hiddenY and not at its place on the screen. Both are in the hands of the returned RateMe, which
// sits on the panel.
Zentrik::RateMe* ScreensBuilder::BuildRateMe(engine::Transform* parent) const {
    const nlohmann::json layout = _assets.Layout().value("rate", nlohmann::json::object());
    // Alpha 0 keeps the game visible while the cover lies between the panel and the widgets behind
    // it.
    engine::UIImage* blocker = Kit::Cover({.name = "Blocker", .parent = parent, .colour = {0, 0, 0, 0}});
    blocker->GetGameObject()->SetActive(false);
    engine::UIImage* panel = Kit::Image({.name = "RateMe",
                                         .parent = parent,
                                         .sprite = "panel",
                                         .position = {0.0f, Require<float>(layout, "hiddenY")},
                                         .size = {900, 620}});
    engine::Transform* t = panel->GetTransform();
    engine::Text* title = Kit::Label({.name = "Title",
                                      .parent = t,
                                      .text = _assets.Text("rateTitle"),
                                      .fontSize = 60,
                                      .anchor = Kit::kTop,
                                      .position = {0, -90},
                                      .size = {840, 100},
                                      .colour = _assets.Colour("textDark")});
    engine::RectTransform* row =
        Kit::Rect({.name = "Stars", .parent = t, .position = {0, 10}, .size = {800, 150}});
    auto* stars = row->GetGameObject()->AddComponent<Zentrik::RateMeStars>();
    // Star i is centred at -320 + 160 * i, so the five run from -320 to 320, each 140 wide with 20
    // between them. They are pushed in this order, so index 0 of the stars list is the leftmost
    // one, named Star1.
    for (int i = 0; i < 5; ++i) {
        engine::Button* star = Kit::Button({.name = "Star" + std::to_string(i + 1),
                                            .parent = row->GetTransform(),
                                            .sprite = "star_empty",
                                            .position = {-320.0f + 160.0f * static_cast<float>(i), 0.0f},
                                            .size = {140, 140}});
        // The lit star is a child laid over the empty one at equal size. Switching it on is enough
        // to fill the star, and the empty sprite can stay as it is.
        engine::UIImage* lit = Kit::Image(
            {.name = "ActiveStar", .parent = star->GetTransform(), .sprite = "star", .size = {140, 140}});
        lit->GetGameObject()->SetActive(false);
        stars->stars.push_back({.starButton = star, .activeStar = lit->GetGameObject()});
    }
    engine::Button* later = Kit::Button({.name = "Later",
                                         .parent = t,
                                         .sprite = "button_blue",
                                         .caption = "LATER",
                                         .anchor = Kit::kBottom,
                                         .position = {210, 110},
                                         .size = {380, 140}});
    engine::Button* rateButton = Kit::Button({.name = "RateButton",
                                              .parent = t,
                                              .sprite = "button_green",
                                              .caption = _assets.Text("rateButton"),
                                              .anchor = Kit::kBottom,
                                              .position = {-210, 110},
                                              .size = {380, 140}});
    auto* rate = panel->GetGameObject()->AddComponent<Zentrik::RateMe>();
    // The link is worked out here, once, from the product settings; a product file without a
    // package name makes it end at "id=".
    rate->SetSceneData({.blocker = blocker->GetGameObject(),
                        .stars = stars,
                        .title = title,
                        .thanksText = _assets.Text("rateThanks"),
                        .storeLink = ProductSettings::From(_assets).StoreLink()});
    // rate sits on the panel, which is the parent of both buttons, so the plain pointer in the two
    // handlers refers to a component of the same object tree.
    later->OnClick().Subscribe([rate] { rate->ShowOffer(false); });
    rateButton->OnClick().Subscribe([rate] { rate->RateGame(0); });
    return rate;
}

// Builds the counter and the speed-up button of a running session. The confetti and the day
// background belong to the effects and are just passed on to ScoreUI.
void ScreensBuilder::BuildScore(engine::Transform* canvas, const ScreenEffects& effects,
                                ScreenRefs& refs) const {
    const engine::Color light = _assets.Colour("textLight");
    engine::Transform* screen = Screen("ScoreUI", canvas);
    engine::CanvasGroup* group = Group("ScoreGroup", screen, 0.0f);
    // Touch blocking is set apart from the alpha: the group begins transparent, yet it is told to
    // take the touches that reach it.
    group->SetBlocksRaycasts(true);
    engine::UIImage* panel = Kit::Image({.name = "ToysLeftPanel",
                                         .parent = group->GetTransform(),
                                         .sprite = "panel_dark",
                                         .anchor = Kit::kTop,
                                         .position = {0, -170},
                                         .size = {560, 220}});
    Kit::Label({.name = "Caption",
                .parent = panel->GetTransform(),
                .text = _assets.Text("toysLeftCaption"),
                .fontSize = 40,
                .anchor = Kit::kTop,
                .position = {0, -45},
                .size = {520, 60},
                .colour = light});
    engine::Text* count = Kit::Label({.name = "ToysLeftCount",
                                      .parent = panel->GetTransform(),
                                      .text = "0",
                                      .fontSize = 110,
                                      .position = {0, -25},
                                      .size = {520, 130},
                                      .colour = _assets.Colour("gold")});
    engine::Button* speedUp = Kit::Button({.name = "TapToSpeedUp",
                                           .parent = group->GetTransform(),
                                           .sprite = "button_green",
                                           .caption = _assets.Text("tapToSpeedUp"),
                                           .fontSize = 60,
                                           .anchor = Kit::kBottom,
                                           .position = {0, 360},
                                           .size = {760, 180}});
    // Hidden from the start; ScoreUI receives its object and can bring it up.
    Kit::SetShown(speedUp, false);
    refs.score = screen->GetGameObject()->AddComponent<Zentrik::ScoreUI>();
    refs.score->SetSceneData({
        .scoreGroup = group,
        .toysLeftCount = count,
        .tapToSpeedUp = speedUp->GetGameObject(),
        .confetty = effects.confetty,
        .dayBackgroundController = effects.dayBackground,
    });
}

// FinishScreenBuilder makes the content; this step supplies the switched-off root and keeps the
// resulting component in refs.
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
    Kit::Cover({.name = "Shade", .parent = body, .colour = _assets.Colour("panelShade")});
    engine::UIImage* panel = Kit::Image(
        {.name = "Panel", .parent = body, .sprite = "panel", .position = {0, 120}, .size = {880, 640}});
    engine::Transform* p = panel->GetTransform();
    Kit::Label({.name = "Title",
                .parent = p,
                .text = _assets.Text("offlineTitle"),
                .fontSize = 76,
                .anchor = Kit::kTop,
                .position = {0, -90},
                .size = {840, 110},
                .colour = dark});
    Kit::Label({.name = "Caption",
                .parent = p,
                .text = _assets.Text("offlineCaption"),
                .fontSize = 40,
                .anchor = Kit::kTop,
                .position = {0, -190},
                .size = {800, 100},
                .colour = dark});
    Kit::Image({.name = "Coin", .parent = p, .sprite = "coin", .position = {0, -20}, .size = {160, 160}});
    engine::Text* money = Kit::Label({.name = "MoneyText",
                                      .parent = p,
                                      .text = "$0",
                                      .fontSize = 100,
                                      .anchor = Kit::kBottom,
                                      .position = {0, 100},
                                      .size = {840, 130},
                                      .colour = _assets.Colour("coinText")});
    // The buttons hang from the group and not from the panel, as they stand below it: the panel
    // ends at 120 - 320 = -200, and the claim button begins at -360 + 85 = -275.
    engine::Button* claim = Kit::Button({.name = "ClaimCoins",
                                         .parent = body,
                                         .sprite = "button_green",
                                         .caption = _assets.Text("claim"),
                                         .fontSize = 64,
                                         .position = {0, -360},
                                         .size = {640, 170}});
    engine::Button* twice = Kit::Button({.name = "DoubleCoins",
                                         .parent = body,
                                         .sprite = "button_orange",
                                         .caption = _assets.Text("doubleClaim"),
                                         .fontSize = 64,
                                         .position = {0, -560},
                                         .size = {640, 170}});
    // Same place and size as the double button, so just one of the two may be shown at a time.
    // Both start hidden, and OfflineUI gets tripleShowChance along with them for the choice.
    engine::Button* thrice = Kit::Button({.name = "TripleCoins",
                                          .parent = body,
                                          .sprite = "button_orange",
                                          .caption = _assets.Text("tripleClaim"),
                                          .fontSize = 64,
                                          .position = {0, -560},
                                          .size = {640, 170}});
    Kit::SetShown(twice, false);
    Kit::SetShown(thrice, false);
    refs.offline = screen->GetGameObject()->AddComponent<Zentrik::OfflineUI>();
    refs.offline->SetSceneData({
        .offlineGroup = group,
        .claimCoins = claim,
        .doubleCoins = twice,
        .tripleCoins = thrice,
        .moneyText = money,
        .tripleShowChance = Require<float>(layout, "tripleShowChance"),
    });
}

// Linear search through the toys list, where the first entry with the id wins. An entry without an
// id reads as -1 and so does not match a card numbered from 0. An unknown id and a toy without a
// price both give 1, with no log line. value() copies the list on each call, which suits a
// one-time build but not per-frame use.
int ScreensBuilder::PriceOf(int id) const {
    for (const nlohmann::json& toy : _assets.Toys().value("toys", nlohmann::json::array())) {
        if (Read<int>(toy, "id", -1) == id) return Read<int>(toy, "price", 1);
    }
    return 1;
}

// Layers of the body from the back, once the reordering below is done: backdrop, scrolling cards,
// top and bottom bars, title, the tutorial's dark layer, its arrow, back button. The bars have to
// cover the cards, and the title and the back button have to cover the bars, so a new widget needs
// a deliberate place in this order.
void ScreensBuilder::BuildTrophy(engine::Transform* canvas, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("trophy", nlohmann::json::object());
    const nlohmann::json& trophies = _assets.Trophies();
    const engine::Color dark = _assets.Colour("textDark");
    engine::Transform* screen = Screen("TrophyUI", canvas);
    engine::CanvasGroup* group = Group("TrophyUI", screen, 1.0f);
    engine::Transform* body = group->GetTransform();
    Kit::Cover({.name = "Backdrop", .parent = body, .colour = _assets.Colour("splash")});
    engine::Text* title = Kit::Label({.name = "Title",
                                      .parent = body,
                                      .text = _assets.Text("trophyTitle"),
                                      .fontSize = 90,
                                      .anchor = Kit::kTop,
                                      .position = {0, -130},
                                      .size = {1000, 140},
                                      .colour = _assets.Colour("gold")});

    // The cards scroll between the bars, so the last row comes to rest above the back button.
    const float topBar = Require<float>(layout, "topBarHeight");
    const float bottomBar = Require<float>(layout, "bottomBarHeight");
    engine::RectTransform* viewport = Kit::Rect({.name = "ScrollRect", .parent = body});
    viewport->SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    // The rect is anchored to the full height and then cut by both bars; the shift puts the cut
    // where the bars are. With 260 above and 200 below, the height shrinks by 460 and the centre
    // moves by -30, so the top edge lies 260 below the body's top and the bottom edge 200 above
    // its bottom.
    viewport->SetAnchoredPosition({0.0f, (bottomBar - topBar) * 0.5f});
    viewport->SetSizeDelta({1020.0f, -(topBar + bottomBar)});
    auto* scroll = viewport->GetGameObject()->AddComponent<engine::ScrollRect>();
    // Just a coloured back for the cards, made before the content to lie beneath it. Despite its
    // name, it is not what the scroll view gets as its viewport; that is its parent.
    Kit::Cover(
        {.name = "Viewport", .parent = viewport->GetTransform(), .colour = _assets.Colour("trophyViewport")});
    // At least 1, since a missing value reads as 0 and the divisions by columns below would fail.
    const int columns = std::max(Require<int>(trophies, "columns"), 1);
    const Vector2 card = RequireVector2(trophies, "cardSize");
    const float spacing = Require<float>(trophies, "spacing");
    const nlohmann::json cards = trophies.value("cards", nlohmann::json::array());
    // Rounds up, so a part-filled last row gets its height: 20 cards in 3 columns give (20 + 2) /
    // 3 = 7 rows, and an empty list gives 0.
    const int rows = (static_cast<int>(cards.size()) + columns - 1) / columns;
    // The height counts one gap above each row and one more under the last. Two rows of 300-high
    // cards with a spacing of 20 make 2 * 320 + 20 = 660.
    engine::RectTransform* content = Kit::Rect({.name = "Content",
                                                .parent = viewport->GetTransform(),
                                                .anchor = Kit::kTop,
                                                .size = {1020.0f, rows * (card.y + spacing) + spacing}});
    // Hung by its top edge, so the content starts at the top of the viewport and extends downward
    // whatever its height. With a centred pivot, half of the rows would begin above the viewport.
    content->SetPivot({0.5f, 1.0f});
    std::vector<Zentrik::ToyBox*> boxes;
    for (size_t i = 0; i < cards.size(); ++i) {
        // A card without an id takes its place in the list as its id. The id then picks the object
        // name, the sprite and the price, while the place alone sets the column and the row, so
        // cards can be reordered in the file freely.
        const int id = Read<int>(cards[i], "id", static_cast<int>(i));
        const int column = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // The columns are centred around x = 0: three 300-wide cards with a spacing of 20 stand at
        // -320, 0 and 320. y is the card's centre measured down from the content's top; with
        // 300-high cards row 0 is at -170 and row 1 at -490.
        const Vector2 at{(static_cast<float>(column) - (columns - 1) * 0.5f) * (card.x + spacing),
                         -spacing - card.y * 0.5f - static_cast<float>(row) * (card.y + spacing)};
        engine::UIImage* cardImage = Kit::Image({.name = "Card_" + std::to_string(id),
                                                 .parent = content->GetTransform(),
                                                 .sprite = "panel",
                                                 .anchor = Kit::kTop,
                                                 .position = at,
                                                 .size = card});
        engine::Transform* c = cardImage->GetTransform();
        // The button sits on the card's own image, so the whole card is the tap area and not a
        // part of it.
        auto* boxButton = cardImage->GetGameObject()->AddComponent<Orvex::UI::ButtonOrvex>();
        // Fully transparent at first, and made before the icon so that the glow lies behind the
        // toy once ToyBox raises its alpha.
        engine::UIImage* shine = Kit::Image({.name = "ToyShine",
                                             .parent = c,
                                             .sprite = "shine",
                                             .position = {0, 40},
                                             .size = {260, 260},
                                             .colour = {1, 1, 1, 0.0f}});
        // The sprite names have at least two digits: id 7 gives toy_07 and id 12 gives toy_12.
        engine::UIImage* toyIcon =
            Kit::Image({.name = "ToyIcon",
                        .parent = c,
                        .sprite = "toy_" + std::string(id < 10 ? "0" : "") + std::to_string(id),
                        .position = {0, 40},
                        .size = {200, 200}});
        engine::Text* name = Kit::Label({.name = "ToyName",
                                         .parent = c,
                                         .text = Read<std::string>(cards[i], "title", ""),
                                         .fontSize = 32,
                                         .anchor = Kit::kBottom,
                                         .position = {0, 84},
                                         .size = {card.x - Kit::kPlateInset.x, 46.0f},
                                         .colour = dark});
        Kit::Label({.name = "Caption",
                    .parent = c,
                    .text = Read<std::string>(cards[i], "caption", ""),
                    .fontSize = 26,
                    .anchor = Kit::kBottom,
                    .position = {0, 42},
                    .size = {card.x - Kit::kPlateInset.x, 32.0f},
                    .colour = dark});
        engine::Text* count = Kit::Label({.name = "ToyCount",
                                          .parent = c,
                                          .fontSize = 30,
                                          .anchor = Kit::kTopLeft,
                                          .position = {110, -44},
                                          .size = {150, 40},
                                          .colour = dark});
        engine::UIImage* coin = Kit::Image({.name = "Coin",
                                            .parent = c,
                                            .sprite = "coin",
                                            .anchor = Kit::kTopRight,
                                            .position = {-50, -114},
                                            .size = {80, 80}});
        // In the top row beside the count, not on the coin: an opened card hides its coin but still
        // shows its reward.
        engine::Text* price = Kit::Label({.name = "ToyPrice",
                                          .parent = c,
                                          .fontSize = 30,
                                          .anchor = Kit::kTopRight,
                                          .position = {-64, -44},
                                          .size = {90, 40},
                                          .colour = _assets.Colour("coinText")});
        // Off until the box, which gets the object below, turns it on.
        coin->GetGameObject()->SetActive(false);
        auto* box = cardImage->GetGameObject()->AddComponent<Zentrik::ToyBox>();
        // Kept for the show handler at the end, which goes through the boxes.
        boxes.push_back(box);
        // The price comes from the toys file by id, the title from the card list, so the two files
        // have to agree on the ids. The prefabs are made for each box and hold their own copies of
        // the colours, independent of the assets' lifetime.
        box->SetSceneData({
            .id = id,
            .price = PriceOf(id),
            .name = Read<std::string>(cards[i], "title", ""),
            .boxButton = boxButton,
            .toyIcon = toyIcon,
            .toyShine = shine,
            .coin = coin->GetGameObject(),
            .conffety = CardConfetti(_assets.Colours("cardConfetti")),
            .floatingMoneyPrefab = CardMoneyLabel(_assets.Colour("coinText")),
            .toyName = name,
            .toyPrice = price,
            .toyCount = count,
        });
    }
    scroll->SetContent(content);
    scroll->SetViewport(viewport);
    // Content and viewport are both 1020 wide, so there is nothing to scroll sideways.
    scroll->SetHorizontal(false);

    // The scroll view does not clip: opaque bars above and below it hide the cards scrolled past.
    const engine::Color backdrop = _assets.Colour("splash");
    // A bar placed at half its height from the edge touches that edge: one of 260 is centred at
    // -130 and covers 0 to -260, which is just where the viewport begins. It has the backdrop's
    // colour, so it does not stand out as a bar.
    Kit::Image({.name = "TopBar",
                .parent = body,
                .anchor = Kit::kTop,
                .position = {0, -topBar * 0.5f},
                .size = {1080, topBar},
                .colour = backdrop});
    Kit::Image({.name = "BottomBar",
                .parent = body,
                .anchor = Kit::kBottom,
                .position = {0, bottomBar * 0.5f},
                .size = {1080, bottomBar},
                .colour = backdrop});
    // The title was made before the scroll view and the bars, so without this the top bar would
    // hide it.
    title->GetTransform()->SetAsLastSibling();
    engine::Button* back = Kit::Button({.name = "BackButton",
                                        .parent = body,
                                        .sprite = "button_blue",
                                        .caption = _assets.Text("back"),
                                        .fontSize = 60,
                                        .anchor = Kit::kBottom,
                                        .position = {0, Require<float>(layout, "backButtonY")},
                                        .size = {520, 160}});
    engine::UIImage* tutorialBack =
        Kit::Cover({.name = "TutorialBackground", .parent = body, .colour = _assets.Colour("blocker")});
    // Lets taps through to the cards below while the tutorial darkens the room.
    tutorialBack->SetRaycastTarget(false);
    tutorialBack->GetGameObject()->SetActive(false);
    // Unlike the main screen's arrow, this one is a sibling of the dark layer and not its child,
    // so it has to be switched off and on separately.
    engine::RectTransform* arrow = Kit::Image({.name = "TutorialArrow",
                                               .parent = body,
                                               .sprite = "icon_video",
                                               .anchor = Kit::kBottom,
                                               .position = {0, Require<float>(layout, "tutorialArrowY")},
                                               .size = {110, 110}})
                                       ->GetRectTransform();
    arrow->GetTransform()->SetLocalRotation(-90.0f);
    arrow->GetGameObject()->SetActive(false);
    // Lifted above the dark layer and the arrow, so the player can still see and press the way out
    // during the tutorial.
    back->GetTransform()->SetAsLastSibling();

    refs.trophy = screen->GetGameObject()->AddComponent<Zentrik::TrophyUI>();
    // The title and the back button go in as the elements that belong to allElementsOffset. The
    // cards are left out of that list; TrophyUI reaches them through the scroll view and its
    // content.
    refs.trophy->SetSceneData({
        .trophyUI = group,
        .backButton = back,
        .tutorialBackground = tutorialBack->GetGameObject(),
        .tutorialArrow = arrow,
        .scrollRect = scroll,
        .content = content,
        .allElements = {title->GetRectTransform(), back->GetComponent<engine::RectTransform>()},
        .allElementsOffset = Require<float>(layout, "allElementsOffset"),
        .tutorialCoinsCount = Require<int>(layout, "tutorialCoinsCount"),
    });
    // The room carries on the trophy tutorial whenever it is shown while the tutorial runs.
    Zentrik::TrophyUI* trophy = refs.trophy;
    // The boxes are captured by value as plain pointers to components inside this same screen. The
    // handler makes no test of its own: it runs on each showing and leaves it to
    // TryEnableTutorial, of the room and of the boxes, to decide whether there is something to do.
    trophy->ShowGroup().Subscribe([trophy, boxes](Zentrik::UIGoup*) {
        trophy->TryEnableTutorial();
        for (Zentrik::ToyBox* box : boxes) box->TryEnableTutorial();
    });
}

void ScreensBuilder::BuildRevive(engine::Transform* canvas, ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("revive", nlohmann::json::object());
    const engine::Color light = _assets.Colour("textLight");
    engine::Transform* screen = Screen("ReviveUI", canvas);
    engine::CanvasGroup* group = Group("ReviveGroup", screen, 0.0f);
    engine::Transform* body = group->GetTransform();
    engine::UIImage* shade =
        Kit::Cover({.name = "Background", .parent = body, .colour = _assets.Colour("blocker")});
    // Turns the dark cover that fills the screen into a button, which ReviveUI receives as its
    // background. The cover is the group's first child, so the revive button lies above it and
    // gets its own taps.
    auto* background = shade->GetGameObject()->AddComponent<Orvex::UI::ButtonOrvex>();
    Kit::Label({.name = "Title",
                .parent = body,
                .text = _assets.Text("reviveTitle"),
                .fontSize = 96,
                .position = {0, 520},
                .size = {1000, 140},
                .colour = light});
    Kit::Image({.name = "RingTrack",
                .parent = body,
                .sprite = "ring_track",
                .position = {0, 160},
                .size = {460, 460}});
    // Lies exactly over the track, with the same centre and size. It fills around the circle from
    // the top, as the boot screen's ring does, and its amount is left to ReviveUI, which also gets
    // the timer's duration.
    engine::UIImage* ring = Kit::Image({.name = "CircleProgress",
                                        .parent = body,
                                        .sprite = "ring_fill",
                                        .position = {0, 160},
                                        .size = {460, 460},
                                        .colour = _assets.Colour("gold")});
    ring->SetType(engine::ImageType::Filled);
    ring->SetFillMethod(engine::FillMethod::Radial360);
    ring->SetFillOrigin(2);
    engine::Button* revive = Kit::Button({.name = "ReviveButton",
                                          .parent = body,
                                          .sprite = "button_green",
                                          .caption = _assets.Text("reviveButton"),
                                          .fontSize = 68,
                                          .position = {0, -260},
                                          .size = {640, 180}});
    engine::UIImage* icon = Kit::Image({.name = "AdIcon",
                                        .parent = revive->GetTransform(),
                                        .sprite = "icon_video",
                                        .anchor = Kit::kLeft,
                                        .position = {80, 0},
                                        .size = {100, 100}});
    engine::Text* noThanks = Kit::Label({.name = "NoThanks",
                                         .parent = body,
                                         .text = _assets.Text("noThanks"),
                                         .fontSize = 48,
                                         .position = {0, -480},
                                         .size = {600, 80},
                                         .colour = light});
    // Laid out in full but invisible, so it can be faded in later without switching an object on.
    noThanks->SetAlpha(0.0f);
    // The group goes off here, before the screen object is switched on at the end, so the offer
    // does not appear while the scene is being built. This is the reverse of the other screens,
    // where the screen object is the one that starts switched off.
    group->GetGameObject()->SetActive(false);
    refs.revive = screen->GetGameObject()->AddComponent<Zentrik::ReviveUI>();
    refs.revive->SetSceneData({
        .timerDuration = Require<float>(layout, "timerDuration"),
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

// Layers from the back: shade, panel with the days, collect button, claim screen, continue button.
// The continue button is made last so that it stays above the claim screen and can be pressed
// while that covers the rest.
void ScreensBuilder::BuildDailyBonus(engine::Transform* canvas, ScreenRefs& refs) const {
    const engine::Color dark = _assets.Colour("textDark");
    const engine::Color light = _assets.Colour("textLight");
    engine::Transform* screen = Screen("DailyBonusUI", canvas);
    engine::CanvasGroup* group = Group("DailyBonusGroup", screen, 0.0f);
    engine::Transform* body = group->GetTransform();
    Kit::Cover({.name = "Shade", .parent = body, .colour = _assets.Colour("panelShade")});
    engine::UIImage* panel = Kit::Image(
        {.name = "Panel", .parent = body, .sprite = "panel", .position = {0, 80}, .size = {960, 900}});
    engine::Transform* p = panel->GetTransform();
    Kit::Label({.name = "Title",
                .parent = p,
                .text = _assets.Text("dailyTitle"),
                .fontSize = 80,
                .anchor = Kit::kTop,
                .position = {0, -90},
                .size = {900, 120},
                .colour = dark});
    std::vector<Zentrik::DailyBonusButton*> days;
    const nlohmann::json list = _assets.Texts().value("dailyBonus", nlohmann::json::array());
    // The number of days is the length of the list in the texts; a missing list leaves the panel
    // without days and does not stop the build.
    for (size_t i = 0; i < list.size(); ++i) {
        const nlohmann::json& entry = list[i];
        // Three days to a row, filled left to right and then down. Entry 4 is column 1 of row 1
        // and stands at (0, -160). At half scale a cell is 250 by 260, so the steps of 280 and 290
        // leave 30 between neighbours.
        const int column = static_cast<int>(i) % 3;
        const int row = static_cast<int>(i) / 3;
        // The button and the label go by this number, not by the place in the list; without an
        // entry it is the place plus one.
        const int day = Read<int>(entry, "day", static_cast<int>(i) + 1);
        // Laid out at twice their size: the row rests at half scale and today's grows a little.
        engine::UIImage* cell = Kit::Image({.name = "Day_" + std::to_string(day),
                                            .parent = p,
                                            .sprite = "panel_dark",
                                            .position = {-280.0f + 280.0f * column, 130.0f - 290.0f * row},
                                            .size = {500, 520}});
        cell->GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
        Kit::Label({.name = "Day",
                    .parent = cell->GetTransform(),
                    .text = "DAY " + std::to_string(day),
                    .fontSize = 72,
                    .anchor = Kit::kTop,
                    .position = {0, -80},
                    .size = {380, 90},
                    .colour = light});
        engine::UIImage* icon = Kit::Image({.name = "ImageIcon",
                                            .parent = cell->GetTransform(),
                                            .sprite = Read<std::string>(entry, "icon", "coin"),
                                            .size = {220, 220}});
        engine::Text* value = Kit::Label({.name = "Text",
                                          .parent = cell->GetTransform(),
                                          .text = Read<std::string>(entry, "text", ""),
                                          .fontSize = 64,
                                          .anchor = Kit::kBottom,
                                          .position = {0, 80},
                                          .size = {380, 90},
                                          .colour = _assets.Colour("gold")});
        // A missing or unknown type counts as money, so a misspelt one turns into a money bonus
        // without a log line. Both amounts are read whatever the type, and one that the entry
        // leaves out is 0.
        const std::string type = Read<std::string>(entry, "type", "money");
        const Zentrik::DailyBonusType bonusType = type == "depth"     ? Zentrik::DailyBonusType::depth
                                                  : type == "toys"    ? Zentrik::DailyBonusType::toys
                                                  : type == "offline" ? Zentrik::DailyBonusType::offline
                                                                      : Zentrik::DailyBonusType::money;
        auto* button = cell->GetGameObject()->AddComponent<Zentrik::DailyBonusButton>();
        // The cell is handed over as the image together with two sprite names, so the button can
        // change its own plate. It starts with the common one.
        button->SetSceneData({.day = day,
                              .bonusType = bonusType,
                              .moneyBonus = Read<int>(entry, "money", 0),
                              .upgradeBonus = Read<int>(entry, "levels", 0),
                              .imageIcon = icon,
                              .text = value,
                              .image = cell,
                              .commonSprite = "panel_dark",
                              .selectedSprite = "panel_selected"});
        days.push_back(button);
    }
    engine::Button* collect = Kit::Button({.name = "CollectButton",
                                           .parent = body,
                                           .sprite = "button_green",
                                           .caption = _assets.Text("collect"),
                                           .fontSize = 64,
                                           .position = {0, -520},
                                           .size = {600, 170}});
    // The claim panel covers the row and the collect button, so a bonus is collected once.
    engine::UIImage* claimScreen =
        Kit::Cover({.name = "ClaimScreen", .parent = body, .colour = _assets.Colour("blocker")});
    engine::UIImage* card = Kit::Image({.name = "Card",
                                        .parent = claimScreen->GetTransform(),
                                        .sprite = "panel",
                                        .position = {0, 80},
                                        .size = {760, 640}});
    Kit::Image({.name = "Shine",
                .parent = card->GetTransform(),
                .sprite = "shine",
                .position = {0, 20},
                .size = {560, 560},
                .colour = _assets.Colour("shine")});
    // No text yet, here and on ClaimValue: both depend on the bonus that is collected, so
    // DailyBonusUI gets the labels to fill. The coin on ClaimIcon is likewise just a starting
    // sprite.
    engine::Text* win = Kit::Label({.name = "WinText",
                                    .parent = card->GetTransform(),
                                    .fontSize = 84,
                                    .anchor = Kit::kTop,
                                    .position = {0, -80},
                                    .size = {720, 120},
                                    .colour = dark});
    engine::UIImage* claimIcon = Kit::Image({.name = "ClaimIcon",
                                             .parent = card->GetTransform(),
                                             .sprite = "coin",
                                             .position = {0, 10},
                                             .size = {200, 200}});
    engine::Text* claimValue = Kit::Label({.name = "ClaimValue",
                                           .parent = card->GetTransform(),
                                           .fontSize = 80,
                                           .anchor = Kit::kBottom,
                                           .position = {0, 90},
                                           .size = {720, 110},
                                           .colour = _assets.Colour("coinText")});
    claimScreen->GetGameObject()->SetActive(false);
    engine::Button* next = Kit::Button({.name = "ContinueButton",
                                        .parent = body,
                                        .sprite = "button_blue",
                                        .caption = _assets.Text("continue"),
                                        .fontSize = 56,
                                        .position = {0, -720},
                                        .size = {520, 140}});
    refs.dailyBonus = screen->GetGameObject()->AddComponent<Zentrik::DailyBonusUI>();
    // days keeps the order of the list in the texts, which need not be the order of the day
    // numbers.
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

// Takes refs as const because it stores nothing there: the drawer hangs in the main screen's group
// and is run by its own FollowUs component. refs.main has to be set by now, and "MainGroup" must
// match the name used in BuildMain.
void ScreensBuilder::BuildFollowUs(const ScreenRefs& refs) const {
    const nlohmann::json layout = _assets.Layout().value("followUs", nlohmann::json::object());
    engine::Transform* body = refs.main->GetTransform()->Find("MainGroup");
    const Vector2 toggleAt = RequireVector2(layout, "togglePosition");
    const Vector2 toggleSize = RequireVector2(layout, "toggleSize");
    // The drawer grows to the right from under the toggle; collapsed, it and its buttons hide behind it.
    engine::RectTransform* panel = Kit::Image({.name = "FollowPanel",
                                               .parent = body,
                                               .sprite = sprites::kPanelDark,
                                               .anchor = Kit::kTopLeft,
                                               .size = {toggleSize.x, Require<float>(layout, "panelHeight")}})
                                       ->GetRectTransform();
    // A pivot on the left edge pins that edge while the width changes. The edge is then placed at
    // the toggle's left side: a toggle centred on x = 100 and 120 wide puts it at 40.
    panel->SetPivot({0.0f, 0.5f});
    panel->SetAnchoredPosition({toggleAt.x - toggleSize.x * 0.5f, toggleAt.y});
    const ProductSettings product = ProductSettings::From(_assets);
    // Each place is a fraction of the drawer's width, so the buttons spread out as it opens: 0.5
    // is 60 units from the left at a width of 120 and 240 at a width of 480.
    const std::vector<float> places = Require<std::vector<float>>(layout, "buttonPlaces");
    const std::pair<const char*, std::string_view> socials[] = {{"InstagramButton", sprites::kIconInstagram},
                                                                {"FacebookButton", sprites::kIconFacebook}};
    const std::string pages[] = {product.instagramPage, product.facebookPage};
    std::vector<Zentrik::SocialButton> buttons;
    // Stops at the shorter of the two lists, so a layout with one place makes the Instagram button
    // alone and a missing list makes none.
    for (size_t i = 0; i < std::size(socials) && i < places.size(); ++i) {
        engine::Button* button = Kit::Button({.name = socials[i].first,
                                              .parent = panel->GetTransform(),
                                              .sprite = socials[i].second,
                                              .size = RequireVector2(layout, "buttonSize")});
        // With both anchors on one point the button keeps its size, and just its position follows
        // the drawer's width.
        button->GetComponent<engine::RectTransform>()->SetAnchors({places[i], 0.5f}, {places[i], 0.5f});
        buttons.push_back({.Button = button, .SocialUrl = pages[i]});
    }
    engine::Button* toggle = Kit::Button({.name = "ShowButton",
                                          .parent = body,
                                          .sprite = sprites::kButtonRound,
                                          .anchor = Kit::kTopLeft,
                                          .position = toggleAt,
                                          .size = toggleSize});
    // The icon ignores touches, so a tap in the middle still reaches the toggle under it.
    Kit::Image({.name = "Icon",
                .parent = toggle->GetTransform(),
                .sprite = sprites::kIconFollow,
                .size = RequireVector2(layout, "iconSize")})
        ->SetRaycastTarget(false);
    auto* follow = panel->GetGameObject()->AddComponent<Zentrik::FollowUs>();
    follow->SetSceneData({.showButton = toggle,
                          .followPanel = panel,
                          .showTime = Require<float>(layout, "showTime"),
                          .showOffset = Require<float>(layout, "expandedWidth"),
                          .socialButtons = std::move(buttons)});
}

void ScreensBuilder::BuildSettings(engine::Transform* canvas, ScreenRefs& refs) const {
    const SettingsScreenBuilder builder(_assets);
    // The settings screen goes on the canvas, while the button that opens it goes into the main
    // screen's group, which is why refs.main must exist before this step.
    refs.settings = builder.Build(Screen("SettingsUI", canvas));
    engine::Transform* mainBody = refs.main->GetTransform()->Find("MainGroup");
    builder.BuildOpenButton(mainBody, refs.settings);
    // The trophy tutorial's dark layer stays above the gear.
    mainBody->Find("TutorialBackround")->SetAsLastSibling();
    // Has to come second: each of the two calls takes the last place, so the toys button ends
    // above the dark layer again, as BuildMain left it.
    mainBody->Find("ToysButton")->SetAsLastSibling();
}

void ScreensBuilder::BuildGift(engine::Transform* canvas, const ScreenEffects& effects,
                               ScreenRefs& refs) const {
    const GiftBuilder builder(_assets);
    engine::Transform* mainBody = refs.main->GetTransform()->Find("MainGroup");
    // The wheel is built first, as an argument, so it exists when the gift is wired to it. The new
    // button lands at the end of the main body; taking the dark layer's index then pushes that
    // layer and the toys button up by one. With the layer at 8, the toys button at 9 and the gift
    // at 10, the gift ends at 8, the layer at 9 and the toys button at 10.
    refs.gift = builder.BuildGift(canvas, mainBody, builder.BuildWheel(canvas), effects.claw);
    // Under the trophy tutorial's dark layer, as the main screen's other buttons.
    mainBody->Find("Gift")->SetSiblingIndex(mainBody->Find("TutorialBackround")->GetSiblingIndex());
}

// Made after the other screens and the wheel, so the tutorial lies above them on the canvas; of
// what Build adds itself, just the splash comes later.
void ScreensBuilder::BuildTutorial(engine::Transform* canvas, ScreenRefs& refs) const {
    engine::Transform* screen = Screen("TutorialUI", canvas);
    engine::CanvasGroup* group = Group("TutorialGroup", screen, 0.0f);
    engine::Transform* body = group->GetTransform();
    Kit::Cover({.name = "Shade", .parent = body, .colour = _assets.Colour("panelShade")});
    engine::UIImage* panel =
        Kit::Image({.name = "Panel", .parent = body, .sprite = "panel", .size = {880, 520}});
    Kit::Label({.name = "Text",
                .parent = panel->GetTransform(),
                .text = _assets.Text("tutorial"),
                .fontSize = 56,
                .position = {0, 60},
                .size = {800, 300},
                .colour = _assets.Colour("textDark")});
    engine::Button* exit = Kit::Button({.name = "ExitButton",
                                        .parent = panel->GetTransform(),
                                        .sprite = "button_green",
                                        .caption = _assets.Text("tutorialExit"),
                                        .fontSize = 60,
                                        .anchor = Kit::kBottom,
                                        .position = {0, 110},
                                        .size = {480, 150}});
    refs.tutorial = screen->GetGameObject()->AddComponent<Zentrik::TutorialUI>();
    // The exit button is a child of the panel and so fades with the group; TutorialUI gets it to
    // know when the player is done.
    refs.tutorial->SetSceneData({.tutorialGroup = group, .exitButton = exit});
}

}  // namespace content
