/*
 * Builds the whole game scene without the boot scene and plays through it by running time and
 * invoking buttons. The fixture puts memory stores in place, initialises storage and then builds
 * the scene, so a test begins as a first launch with a balance of $80. Many tests first run a
 * second to let the start-up finish, then change state through Core, SessionController,
 * MoneyController or StorageModule, and look at objects found by path with Named. Storage flags,
 * the session state and the time scale carry over between the steps of a test, so their order
 * matters.
 */
#include "content/GameScene.h"

#include "content/scene/SceneAssets.h"
#include "content/scene/WorldBuilder.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/ScrollRect.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/core/SessionController.h"
#include "game/core/Toy.h"
#include "game/core/ToyBox.h"
#include "game/core/ToyController.h"
#include "game/core/UIShiny.h"
#include "game/core/UpgradeController.h"
#include "game/screens/ButtonActiveBehaviour.h"
#include "game/screens/ButtonOrvex.h"
#include "game/screens/ButtonPulse.h"
#include "game/screens/ButtonScaleIntervalAnimation.h"
#include "game/screens/DailyBonusUI.h"
#include "game/screens/FinishUI.h"
#include "game/screens/MainUI.h"
#include "game/screens/OfflineUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/RewardButton.h"
#include "game/screens/RewardImage.h"
#include "game/screens/ScoreUI.h"
#include "game/screens/TrophyUI.h"
#include "game/screens/TutorialUI.h"
#include "game/screens/UIController.h"
#include "game/services/AdsProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/testing/MemoryStores.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace content {
namespace {

// An ads provider whose full-screen advertisement the test opens and closes by hand.
class HandOpenedAds final : public Orvex::AdsProvider {
public:
    // Both calls go through the base class's own open and close notifications, so the game can
    // react as it would to a real advertisement, with no SDK taking part.
    void Open() { OnAdsOpened("test"); }
    void Close() { OnAdsClosed("test"); }
};

class GameSceneTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        _stores.emplace();
        // Storage is initialised after the stores are in place and before the build, so the
        // scripts find it ready and behave as on a first launch.
        Orvex::StorageModule::Initialize();
        _game = engine::SceneManager::CreateScene(std::string(GameScene::kName));
        GameScene::Build(*_game);
    }

    void TearDown() override {
        EngineFixture::TearDown();
        _stores.reset();
    }

    // The object at `path` ("A/B": B with an ancestor named A), active or not; null when none.
    engine::GameObject* Named(std::string_view path) const {
        // Only the last slash splits the path, and the part before it is compared with single
        // object names: "TrophyUI/Card_0" works, while "A/B/C" would look for one ancestor called
        // "A/B". The ancestor may be at any height above the object, and the first match in the
        // scene's order wins.
        const size_t slash = path.rfind('/');
        const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
        const std::string_view ancestor = slash == std::string_view::npos ? "" : path.substr(0, slash);
        for (engine::GameObject* object : _game->AllObjects()) {
            if (object->Name() != name) continue;
            if (ancestor.empty()) return object;
            for (engine::Transform* up = object->GetTransform()->Parent(); up != nullptr; up = up->Parent()) {
                if (up->GetGameObject()->Name() == ancestor) return object;
            }
        }
        return nullptr;
    }

    void ClickButton(std::string_view path) const {
        // The click event is invoked directly, so no pointer or raycast takes part and a covering
        // canvas does not matter. The path must exist and carry a Button, since both results are
        // used unchecked.
        Named(path)->GetComponent<engine::Button>()->OnClick().Invoke();
    }
    int CanvasesOn(std::string_view path) const {
        // Counts the canvases instead of testing for one, so that a highlight added twice shows as
        // 2.
        return static_cast<int>(Named(path)->GetComponents<engine::Canvas>().size());
    }
    // The trophy tutorial started from the main screen, with `coins` toy coins to collect in the room.
    Zentrik::TrophyUI* StartTrophyTutorial(int coins) const {
        // Depth level 1 is shallow enough for the tutorial to start. The coin count is set after
        // the start, so it is the one the room works from when it is shown.
        Zentrik::Core::Upgrades()->DepthUpgrade().Level = 1;
        Zentrik::Core::UI()->MainScreen()->TryShowTutorial();
        Zentrik::TrophyUI* trophy = Zentrik::Core::UI()->TrophyScreen();
        trophy->SetTutorialCoinsCount(coins);
        return trophy;
    }
    // What a toy box does when a toy is opened while the tutorial runs.
    static void OpenTutorialToy(Zentrik::TrophyUI* trophy) {
        // The count drops before the event fires, because the event carries no value and listeners
        // have to read it from the screen: on the last coin they must see 0, not 1.
        trophy->SetTutorialCoinsCount(trophy->TutorialCoinsCount() - 1);
        trophy->TutorialCoinsCountChanged.Invoke();
    }

    engine::Scene* _game = nullptr;

private:
    std::optional<platform::test::MemoryStores> _stores;
};

TEST_F(GameSceneTest, ObjectsTheScriptsAddressAreThere) {
    for (std::string_view path : {"Core",
                                  "SessionController",
                                  "UIController",
                                  "MainUI",
                                  "MainUI/MoneyText",
                                  "MainUI/ToysButton",
                                  "ScoreUI",
                                  "ScoreUI/ToysLeftCount",
                                  "ScoreUI/TapToSpeedUp",
                                  "FinishUI",
                                  "FinishUI/ClaimCoins",
                                  "ReviveUI",
                                  "OfflineUI",
                                  "TrophyUI",
                                  "DailyBonusUI",
                                  "TutorialUI/ExitButton",
                                  "FakeSplash",
                                  "Claw",
                                  "Claw/LeftClaw",
                                  "Claw/RightClaw",
                                  "ClawHolder",
                                  "Line",
                                  "Main Camera",
                                  "ToyMachineLight",
                                  "BlockController",
                                  "UpgradeController",
                                  "MainUI/DepthUpgrade",
                                  "MainUI/ToysUpgrade",
                                  "MainUI/OfflineUpgrade"}) {
        EXPECT_NE(Named(path), nullptr) << path;
    }
    EXPECT_TRUE(Named("Claw")->CompareTag("Claw"));
    // A trophy card for every kind of toy.
    const SceneAssets assets = SceneAssets::Load();
    // The expected cards come from the toy data, so a toy added there also needs a card named by
    // its id and carrying a ToyBox.
    for (const nlohmann::json& toy : assets.Toys().at("toys")) {
        const std::string card = "TrophyUI/Card_" + std::to_string(toy.at("id").get<int>());
        ASSERT_NE(Named(card), nullptr) << card;
        EXPECT_NE(Named(card)->GetComponent<Zentrik::ToyBox>(), nullptr) << card;
    }
}

TEST_F(GameSceneTest, EveryButtonGivesThePressFeelAndTheVideoOffersFollowAvailability) {
    for (engine::GameObject* object : _game->AllObjects()) {
        for (engine::Button* button : object->GetComponents<engine::Button>())
            EXPECT_NE(dynamic_cast<Orvex::UI::ButtonOrvex*>(button), nullptr) << object->Name();
    }
    const struct {
        // GetComponent takes its type at compile time, so each row brings its own lambda; having
        // no captures, it converts to the plain function pointer in `carries`.
        std::string_view path;
        bool (*carries)(const engine::GameObject*);
    } behaviours[] = {
        {"FinishUI/DoubleCoins",
         [](const engine::GameObject* o) { return o->GetComponent<Zentrik::UIShiny>() != nullptr; }},
        {"FinishUI/ClaimX",
         [](const engine::GameObject* o) { return o->GetComponent<Zentrik::UIShiny>() != nullptr; }},
        {"DoubleCoins/AdIcon",
         [](const engine::GameObject* o) { return o->GetComponent<Zentrik::RewardImage>() != nullptr; }},
        {"OfflineUI/TripleCoins",
         [](const engine::GameObject* o) { return o->GetComponent<Zentrik::RewardButton>() != nullptr; }},
        {"FinishUI/RvExtension",
         [](const engine::GameObject* o) { return o->GetComponent<Zentrik::RewardButton>() != nullptr; }},
        {"ReviveUI/ReviveButton",
         [](const engine::GameObject* o) {
             return o->GetComponent<Zentrik::ButtonActiveBehaviour>() != nullptr;
         }},
        {"ScoreUI/TapToSpeedUp",
         [](const engine::GameObject* o) { return o->GetComponent<Zentrik::ButtonPulse>() != nullptr; }},
        {"DailyBonusUI/CollectButton",
         [](const engine::GameObject* o) {
             return o->GetComponent<Zentrik::ButtonScaleIntervalAnimation>() != nullptr;
         }},
    };
    for (const auto& behaviour : behaviours) {
        const engine::GameObject* object = Named(behaviour.path);
        ASSERT_NE(object, nullptr) << behaviour.path;
        EXPECT_TRUE(behaviour.carries(object)) << behaviour.path;
    }
}

TEST_F(GameSceneTest, TheFirstStretchHasABlockForEveryDepthWithToysThatLiveThere) {
    auto* blocks = Named("BlockController")->GetComponent<Zentrik::BlockController>();
    // Depths 0 to 20 inclusive need 21 blocks, and each of these depths must have at least one toy
    // template that fits it.
    ASSERT_GE(blocks->BlockCount(), 21u);
    const auto templates = WorldBuilder::ToyTemplates(SceneAssets::Load());
    for (int depth = 0; depth <= 20; ++depth) {
        EXPECT_FALSE(WorldBuilder::TemplatesAt(templates, depth).empty()) << "depth " << depth;
        EXPECT_NE(Named("Block_" + std::to_string(depth)), nullptr) << "depth " << depth;
    }
}

TEST_F(GameSceneTest, AFreshStartShowsTheFirstLaunchGiftAndTheFirstDayOfTheStreak) {
    // One second lets the splash go and the daily bonus open by themselves; the test asks for
    // neither.
    RunSeconds(1.0);
    Zentrik::UIController* ui = Zentrik::Core::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(Named("MainUI/MoneyText")->GetComponent<engine::Text>()->GetText(), "$80");
    EXPECT_EQ(ui->CurrentGroup(), static_cast<Zentrik::UIGoup*>(ui->DailyBonusUI()));
    EXPECT_FALSE(Named("FakeSplash")->ActiveSelf());

    Named("DailyBonusUI/ContinueButton")->GetComponent<engine::Button>()->OnClick().Invoke();
    RunSeconds(0.5);
    EXPECT_EQ(ui->CurrentGroup(), ui->MainScreen());
    EXPECT_FALSE(Named("DailyBonusUI")->ActiveSelf());
}

TEST_F(GameSceneTest, ThePlainClaimAddsTheSessionCoinsAndReturnsToIdle) {
    RunSeconds(1.0);
    Zentrik::UIController* ui = Zentrik::Core::UI();
    // As after a played session: the launch-only checks are behind.
    Zentrik::SessionController::Instance()->SetSessionCounter(2);
    // The session coins are set by hand in place of a played round. Added to the starting 80, the
    // 25 give the 105 expected after the claim.
    Zentrik::MoneyController::SetSessionMoney(25);
    ui->FinishScreen()->Show();
    RunSeconds(0.5);
    ASSERT_EQ(ui->CurrentGroup(), ui->FinishScreen());

    Named("FinishUI/ClaimCoins")->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(Zentrik::MoneyController::Money().Value(), 105);
    EXPECT_EQ(Zentrik::SessionController::Instance()->CurrentSessionState(),
              Zentrik::SessionController::SessionState::Idle);
    EXPECT_EQ(ui->CurrentGroup(), ui->MainScreen());
    RunSeconds(0.5);
    EXPECT_FALSE(Named("FinishUI")->ActiveSelf());
}

TEST_F(GameSceneTest, ACaughtToyHangsFromTheClawOnItsHinge) {
    RunSeconds(1.0);
    // No bad toys are to spawn, so that the toy picked below is an ordinary one.
    Zentrik::Core::Toys()->SetBadToySpawnChance(0.0f);
    Zentrik::Claw* claw = Zentrik::Core::Calw();
    claw->GoDown();
    // Polls once a second for the ascent instead of assuming how long the descent takes, and gives
    // up after 30 tries; the assertion below then reports it.
    for (int second = 0; second < 30 && !claw->RollingUp().IsActive(); ++second) RunSeconds(1.0);
    ASSERT_TRUE(claw->RollingUp().IsActive());
    // The first ascent stops for its tutorial.
    RunSeconds(0.5);
    // The overlay holds the time scale at 0 until it is closed, and the ascent that the rest of
    // the test depends on would stand still with it.
    if (Named("TutorialUI")->ActiveSelf()) ClickButton("TutorialUI/ExitButton");
    RunSeconds(0.5);
    ASSERT_EQ(engine::Time::TimeScale(), 1.0f);
    Zentrik::Toy* toy = nullptr;
    // Blocks are searched from depth 0, stopping after the first one that has a moving toy; within
    // that block the last such toy is taken. Any toy with this status will do.
    for (size_t depth = 0; depth < Zentrik::Core::Blocks()->BlockCount() && toy == nullptr; ++depth) {
        for (Zentrik::Toy* candidate : Zentrik::Core::Blocks()->Block(depth)->SpawnedToys()) {
            if (candidate->Status() == Zentrik::ToyStatus::moving) toy = candidate;
        }
    }
    ASSERT_NE(toy, nullptr);
    const engine::Transform* hook = claw->Collider2D()->GetTransform();
    // The trigger is called directly, so the test does not depend on the claw happening to touch a
    // toy; from then on the hinge has to carry it.
    toy->OnTriggerEnter2D(claw->Collider2D());
    // Remembered relative to the hook: the claw keeps rising, so only a change of this offset
    // shows whether the toy followed.
    const engine::Vector3 caughtAt = toy->GetTransform()->Position() - hook->Position();
    RunSeconds(1.0);

    EXPECT_TRUE(toy->Joint2D()->IsConnected());
    // Let go, it would have fallen tens of units from the rising claw in that second.
    const engine::Vector3 drift = toy->GetTransform()->Position() - hook->Position() - caughtAt;
    // This is a squared distance, so 0.01 allows a drift of 0.1 units.
    EXPECT_LT(drift.x * drift.x + drift.y * drift.y, 0.01f);
}

TEST_F(GameSceneTest, TheTutorialOverlayStopsGameTimeUntilItsExitButton) {
    RunSeconds(1.0);
    Zentrik::Core::UI()->TutorialUi()->Show();
    // Long enough for the fade-in to finish; the test of an early close waits only 0.05 seconds to
    // land inside it.
    RunSeconds(0.3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(Named("TutorialUI")->ActiveSelf());

    Named("TutorialUI/ExitButton")->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    RunSeconds(0.3);
    EXPECT_FALSE(Named("TutorialUI")->ActiveSelf());
}

TEST_F(GameSceneTest, AReviveThatCannotBeOfferedFailsAtOnceAndTheScoreScreenReturns) {
    RunSeconds(1.0);
    Zentrik::SessionController* session = Zentrik::SessionController::Instance();
    // Read before the attempt, so the check at the end asks for a rise of exactly one: the failed
    // revive counts the game once.
    const int games = Orvex::StorageModule::GetValue<int>("gameCount", 0);
    Zentrik::Core::UI()->ReviveScreen()->TryShow();
    EXPECT_FALSE(session->CanContinueSession());
    EXPECT_EQ(session->CurrentSessionState(), Zentrik::SessionController::SessionState::Running);
    EXPECT_FALSE(Named("ReviveUI/ReviveGroup")->ActiveSelf());
    RunSeconds(0.3);
    EXPECT_EQ(Zentrik::Core::UI()->CurrentGroup(),
              static_cast<Zentrik::UIGoup*>(Zentrik::Core::UI()->ScoreScreen()));
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("gameCount", 0), games + 1);
}

TEST_F(GameSceneTest, ThePlainOfflineClaimPaysTheCoinsEarnedAwayAndReturnsToTheMainScreen) {
    RunSeconds(1.0);
    Zentrik::UIController* ui = Zentrik::Core::UI();
    const int64_t before = Zentrik::MoneyController::Money().Value();
    Zentrik::MoneyController::SetOfflineMoney(600);
    ui->OfflineScreen()->Show();
    EXPECT_EQ(ui->CurrentGroup(), static_cast<Zentrik::UIGoup*>(ui->OfflineScreen()));
    EXPECT_EQ(Named("OfflineUI/MoneyText")->GetComponent<engine::Text>()->GetText(), "$600");
    // Either video offer may be the one chosen, but exactly one of the two must show.
    const bool doubled = Named("OfflineUI/DoubleCoins")->ActiveSelf();
    EXPECT_NE(doubled, Named("OfflineUI/TripleCoins")->ActiveSelf());

    Named("OfflineUI/ClaimCoins")->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(Zentrik::MoneyController::Money().Value(), before + 600);
    // The pending sum has to be cleared along with the payment, or a second claim would pay it
    // again.
    EXPECT_EQ(Zentrik::MoneyController::OfflineMoney(), 0);
    EXPECT_EQ(ui->CurrentGroup(), ui->MainScreen());
}

TEST_F(GameSceneTest, TheTrophyTutorialStartsOnceAndOnlyWhileTheClawIsShallow) {
    RunSeconds(1.0);
    Zentrik::MainUI* main = Zentrik::Core::UI()->MainScreen();
    engine::GameObject* toysButton = Named("MainUI/ToysButton");
    // Level 3 is too deep, while level 2 still passes. The refused call must leave the stored flag
    // unset, or the tutorial could not start later.
    Zentrik::Core::Upgrades()->DepthUpgrade().Level = 3;
    main->TryShowTutorial();
    EXPECT_FALSE(Orvex::StorageModule::GetValue<bool>("trophy_tutorial", false));
    EXPECT_EQ(toysButton->GetComponent<engine::Canvas>(), nullptr);

    Zentrik::Core::Upgrades()->DepthUpgrade().Level = 2;
    main->TryShowTutorial();
    EXPECT_TRUE(Orvex::StorageModule::GetValue<bool>("trophy_tutorial", false));
    EXPECT_TRUE(Zentrik::SessionController::Instance()->TrophyTutorial());
    EXPECT_TRUE(Named("MainUI/TutorialBackround")->ActiveSelf());
    // A canvas of its own lifts the button above the tutorial background, and a nested canvas
    // needs its own raycaster for the button to keep receiving clicks.
    ASSERT_NE(toysButton->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(toysButton->GetComponent<engine::Canvas>()->SortingOrder(), 5);
    EXPECT_NE(toysButton->GetComponent<engine::GraphicRaycaster>(), nullptr);

    // Reset takes the highlight away, and a frame runs before the check. The next call adds none
    // although level 2 still passes, since the stored flag marks the tutorial as already started.
    main->Reset();
    RunFrames(1);
    EXPECT_EQ(toysButton->GetComponent<engine::Canvas>(), nullptr);
    main->TryShowTutorial();
    RunFrames(1);
    EXPECT_EQ(toysButton->GetComponent<engine::Canvas>(), nullptr);
}

TEST_F(GameSceneTest, CollectingTheFirstDayPaysItsBonusOnce) {
    // The longer wait lets today's cell finish growing to 0.55, while the cell of the second day
    // stays at 0.5.
    RunSeconds(1.5);
    engine::GameObject* today = Named("DailyBonusUI/Day_1");
    EXPECT_NEAR(today->GetTransform()->LocalScale().x, 0.55f, 1e-4f);
    EXPECT_EQ(today->GetComponent<engine::UIImage>()->Sprite(), "panel_selected");
    EXPECT_FLOAT_EQ(Named("DailyBonusUI/Day_2")->GetTransform()->LocalScale().x, 0.5f);

    Named("DailyBonusUI/CollectButton")->GetComponent<engine::Button>()->OnClick().Invoke();
    // The starting 80 plus the 100 of the first day.
    EXPECT_EQ(Zentrik::MoneyController::Money().Value(), 180);
    EXPECT_TRUE(Named("DailyBonusUI/ClaimScreen")->ActiveSelf());
    EXPECT_EQ(Named("DailyBonusUI/ClaimValue")->GetComponent<engine::Text>()->GetText(), "$100");
}

TEST_F(GameSceneTest, ClosingTheTutorialDuringItsFadeInLeavesGameTimeRunning) {
    RunSeconds(1.0);
    Zentrik::Core::UI()->TutorialUi()->Show();
    // This lands inside the fade-in, before time is stopped. The wait after the click outlasts the
    // fade, so a fade that still ran to its end would show as a time scale of 0.
    RunSeconds(0.05);
    ClickButton("TutorialUI/ExitButton");
    RunSeconds(0.3);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Named("TutorialUI")->ActiveSelf());
}

TEST_F(GameSceneTest, ClosingTheTutorialLeavesTimeStoppedWhileAnAdvertisementIsOpen) {
    // The boot scene, which brings the services, is not loaded by this fixture, so the test wires
    // up a provider by hand, with the ads created and initialised before they are handed over.
    engine::GameObject* services = _game->CreateGameObject("Services");
    auto* ads = services->AddComponent<HandOpenedAds>();
    ads->Init();
    Orvex::ServiceProvider::SceneData data;
    data.ads = ads;
    data.utilizePreloaderScene = false;
    _game->CreateGameObject("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);
    RunSeconds(1.0);
    Zentrik::Core::UI()->TutorialUi()->Show();
    RunSeconds(0.3);
    // From here two things hold time at 0, the overlay and the advertisement. Closing the overlay
    // gives up only its own hold, and the scale returns to 1 once the advertisement closes too.
    ads->Open();
    RunFrames(2);
    ClickButton("TutorialUI/ExitButton");
    RunSeconds(0.3);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    ads->Close();
    RunSeconds(0.3);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Named("TutorialUI")->ActiveSelf());
}

TEST_F(GameSceneTest, TheMainScreenStartsTheTrophyTutorialWhenItReturnsWithNewToys) {
    RunSeconds(1.0);
    Zentrik::Core::Upgrades()->DepthUpgrade().Level = 1;
    // With no new toys stored, a shallow claw alone does not start the tutorial; the second Show
    // differs only in the stored count of 1.
    Zentrik::Core::UI()->MainScreen()->Show();
    EXPECT_FALSE(Zentrik::SessionController::Instance()->TrophyTutorial());
    Orvex::StorageModule::SetValue<int>("new_toys_count", 1);
    Zentrik::Core::UI()->MainScreen()->Show();
    EXPECT_TRUE(Zentrik::SessionController::Instance()->TrophyTutorial());
    EXPECT_TRUE(Named("MainUI/TutorialBackround")->ActiveInHierarchy());
    EXPECT_EQ(CanvasesOn("MainUI/ToysButton"), 1);
}

TEST_F(GameSceneTest, TheTrophyRoomLocksScrollingUntilTheTutorialCoinsAreInThenHighlightsTheBackButtonOnce) {
    RunSeconds(1.0);
    // With two coins to collect, the arrow stays hidden at 1 and appears at 0, when scrolling is
    // released too. The third opening takes the count to -1 and must not add a second canvas to
    // the back button.
    Zentrik::TrophyUI* trophy = StartTrophyTutorial(2);
    auto* scroll = Named("TrophyUI/ScrollRect")->GetComponent<engine::ScrollRect>();
    ClickButton("MainUI/ToysButton");
    trophy->Show();  // a second show subscribes nothing more
    EXPECT_TRUE(Named("TrophyUI/TutorialBackground")->ActiveSelf());
    EXPECT_FALSE(scroll->Vertical());
    EXPECT_FALSE(Named("TrophyUI/TutorialArrow")->ActiveSelf());

    OpenTutorialToy(trophy);
    EXPECT_FALSE(Named("TrophyUI/TutorialArrow")->ActiveSelf());
    OpenTutorialToy(trophy);
    EXPECT_TRUE(Named("TrophyUI/TutorialArrow")->ActiveSelf());
    EXPECT_TRUE(scroll->Vertical());
    EXPECT_EQ(CanvasesOn("TrophyUI/BackButton"), 1);
    OpenTutorialToy(trophy);
    EXPECT_EQ(CanvasesOn("TrophyUI/BackButton"), 1);

    ClickButton("TrophyUI/BackButton");
    RunFrames(1);
    EXPECT_FALSE(Zentrik::SessionController::Instance()->TrophyTutorial());
    EXPECT_EQ(Zentrik::Core::UI()->CurrentGroup(), Zentrik::Core::UI()->MainScreen());
    EXPECT_EQ(CanvasesOn("TrophyUI/BackButton"), 0);
    EXPECT_FALSE(Named("TrophyUI/TutorialBackground")->ActiveSelf());
}

TEST_F(GameSceneTest, ATrophyTutorialWithNoCoinsLeftHighlightsTheBackButtonAtOnce) {
    RunSeconds(1.0);
    // Zero and a negative count both mean that nothing is left to wait for.
    for (int coins : {0, -1}) {
        Zentrik::TrophyUI* trophy = StartTrophyTutorial(coins);
        // In the second round the stored flag keeps TryShowTutorial from starting the tutorial
        // again, so its state is set directly.
        Zentrik::SessionController::Instance()->SetTrophyTutorial(true);
        trophy->Show();
        EXPECT_TRUE(Named("TrophyUI/TutorialArrow")->ActiveSelf()) << coins;
        EXPECT_TRUE(Named("TrophyUI/ScrollRect")->GetComponent<engine::ScrollRect>()->Vertical()) << coins;
        EXPECT_EQ(CanvasesOn("TrophyUI/BackButton"), 1) << coins;
        ClickButton("TrophyUI/BackButton");
        // Gives the back button a frame to lose its canvas before the next round, which again
        // expects exactly 1.
        RunFrames(1);
    }
}

// Scrolling is locked while the tutorial waits for the coins, so a new card in the last row must
// be scrolled into view, or the player could never collect it and leave the room.
TEST_F(GameSceneTest, TheTrophyTutorialShowsANewCardBelowTheFirstRows) {
    RunSeconds(1.0);
    const SceneAssets assets = SceneAssets::Load();
    const std::string last = std::to_string(assets.Toys().at("toys").back().at("id").get<int>());
    const std::string card = "TrophyUI/Card_" + last;
    // Status 1 marks the toy as new, which is what the room has to bring into view; the last entry
    // of the toy list is used to get a card far down.
    Orvex::StorageModule::SetValue<int>("toy_status" + last, 1);
    Zentrik::TrophyUI* trophy = StartTrophyTutorial(1);
    trophy->Show();
    RunFrames(1);
    const engine::Rect view =
        Named("TrophyUI/ScrollRect")->GetComponent<engine::ScrollRect>()->Viewport()->ReferenceRect();
    const engine::Rect shown = Named(card)->GetComponent<engine::RectTransform>()->ReferenceRect();
    // Both rectangles are in reference coordinates, so they compare directly. The lower bound is
    // exact and the upper one leaves half a unit for rounding: in a view from 100 to 600, a card
    // may end at 600.5 but may not begin at 99.9.
    EXPECT_GE(shown.y, view.y);
    EXPECT_LE(shown.y + shown.height, view.y + view.height + 0.5f);
}

TEST_F(GameSceneTest, ACardShowsItsRewardWhetherItsCoinIsShownOrNot) {
    RunSeconds(1.0);
    Orvex::StorageModule::SetValue<int>("toy_status0", 1);  // new: the coin pulses beside the reward
    Orvex::StorageModule::SetValue<int>("toy_status1", 2);  // opened: the coin is gone
    Zentrik::Core::UI()->TrophyScreen()->Show();
    for (const char* card : {"Card_0", "Card_1"}) {
        const auto* box = Named(card)->GetComponent<Zentrik::ToyBox>();
        // Both cards have an object of this name, so the card's own name is needed as the ancestor
        // to reach the right one.
        engine::GameObject* price = Named(std::string(card) + "/ToyPrice");
        EXPECT_TRUE(price->ActiveInHierarchy()) << card;
        EXPECT_EQ(price->GetComponent<engine::Text>()->GetText(), "$" + std::to_string(box->Price())) << card;
    }
    EXPECT_TRUE(Named("Card_0/Coin")->ActiveInHierarchy());
    EXPECT_FALSE(Named("Card_1/Coin")->ActiveInHierarchy());
}

}  // namespace
}  // namespace content
