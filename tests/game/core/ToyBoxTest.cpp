/*
 * Tests a toy card from its stored status to what the player sees and earns. Each test writes the
 * status for toy 7, builds an inactive card and then activates it, since activation is when the
 * card reads storage and refreshes. From there the tests check labels and colours, tap the button,
 * or switch the card off again. Storage and money are global, so the fixture sets them up afresh
 * over the in-memory preferences.
 */
#include "PrefsFixture.h"

#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/core/FloatingMoney.h"
#include "game/core/MoneyController.h"
#include "game/core/ToyBox.h"
#include "game/services/StorageModule.h"

#include <gtest/gtest.h>

namespace Zentrik::test {
namespace {

using Orvex::StorageModule;

class ToyBoxTest : public PrefsFixture {
protected:
    void SetUp() override {
        // The base goes first because it creates the preference store; storage and money are set
        // up after it.
        PrefsFixture::SetUp();
        StorageModule::Initialize();
        MoneyController::Init();
        // Parent of the cards, since their widgets are UI objects.
        canvas = Spawn("TrophyUI");
        canvas->AddComponent<engine::Canvas>();
    }

    // Creates a child with a RectTransform, ready to take a UI component.
    engine::GameObject* Widget(const std::string& name, engine::Transform* parent) {
        engine::GameObject* object = Spawn(name, parent);
        engine::RectTransform::Ensure(object);
        return object;
    }

    // A card of kind 7, price 25, built inactive so it refreshes when the room shows it.
    ToyBox* MakeCard() {
        engine::GameObject* card = Widget("ToyBox", canvas->GetTransform());
        card->SetActive(false);
        engine::Transform* at = card->GetTransform();
        ToyBox::SceneData data;
        // The id ends the storage keys the tests use, such as toy_status7 and toy_count7.
        data.id = 7;
        data.price = 25;
        data.name = "Crab";
        data.boxButton = card->AddComponent<engine::Button>();
        data.toyIcon = Widget("ToyIcon", at)->AddComponent<engine::UIImage>();
        data.toyShine = Widget("ToyShine", at)->AddComponent<engine::UIImage>();
        data.coin = Widget("Coin", at);
        data.toyName = Widget("ToyName", at)->AddComponent<engine::Text>();
        data.toyPrice = Widget("ToyPrice", at)->AddComponent<engine::Text>();
        data.toyCount = Widget("ToyCount", at)->AddComponent<engine::Text>();
        // The prefabs are built by code on demand, so no asset has to be loaded.
        data.conffety = engine::Prefab("Confetti", [](engine::Transform* parent) {
            return engine::GameObject::Create("Confetti", parent);
        });
        data.floatingMoneyPrefab = engine::Prefab("FloatingMoney", [](engine::Transform* parent) {
            engine::GameObject* label = engine::GameObject::Create("FloatingMoney", parent);
            auto* text = label->AddComponent<engine::Text>();
            // Marked as UI, so the label must be given in moneyUI.
            label->AddComponent<FloatingMoney>()->SetSceneData({.moneyUI = text, .isUI = true});
            return label;
        });
        auto* box = card->AddComponent<ToyBox>();
        // Set while the card is still inactive, so the data is complete by the time a test first
        // shows it.
        box->SetSceneData(std::move(data));
        return box;
    }

    // The name must be that of a Text child made by MakeCard, because the result of the search is
    // used unchecked.
    static engine::Text* Label(ToyBox* box, const char* name) {
        return box->GetTransform()->Find(name)->GetGameObject()->GetComponent<engine::Text>();
    }

    engine::GameObject* canvas = nullptr;
};

TEST_F(ToyBoxTest, CardShowsItsStateWhenTheRoomOpens) {
    struct Case {
        int status;
        std::string name;
        std::string reward;
        bool coin;
        engine::Color icon;
        bool tappable;
    };
    // Status 0 hides name and reward behind question marks and blackens the icon. Status 1 shows
    // them with the coin and can be tapped. Status 2 shows them without the coin and can no longer
    // be tapped. The reward is twice the price, 2 x 25 = 50.
    const std::vector<Case> cases = {
        {0, "???", "???", false, engine::Color::Black(), false},
        {1, "Crab", "$50", true, engine::Color::White(), true},
        {2, "Crab", "$50", false, engine::Color::White(), false},
    };
    for (const Case& c : cases) {
        // Stored before the card is activated, because a later write would not be part of that
        // refresh.
        StorageModule::SetValue<int>("toy_status7", c.status);
        StorageModule::SetValue<int>("toy_count7", 3);
        ToyBox* box = MakeCard();
        box->GetGameObject()->SetActive(true);
        EXPECT_EQ(static_cast<int>(box->Status()), c.status);
        EXPECT_EQ(Label(box, "ToyName")->GetText(), c.name) << c.status;
        EXPECT_EQ(Label(box, "ToyPrice")->GetText(), c.reward) << c.status;
        EXPECT_EQ(Label(box, "ToyCount")->GetText(), "3 fish");
        EXPECT_EQ(box->GetTransform()->Find("Coin")->GetGameObject()->ActiveSelf(), c.coin) << c.status;
        EXPECT_EQ(box->ToyIcon()->GetColor(), c.icon) << c.status;
        EXPECT_EQ(box->GetComponent<engine::Button>()->Interactable(), c.tappable) << c.status;
    }
}

TEST_F(ToyBoxTest, TappingANewCardPaysTwiceItsPriceOnce) {
    StorageModule::SetValue<int>("toy_status7", 1);
    StorageModule::SetValue<int>("new_toys_count", 1);
    ToyBox* box = MakeCard();
    box->GetGameObject()->SetActive(true);
    // The payout is checked as a difference, so the test does not depend on the starting balance.
    const int64_t before = MoneyController::Money().Value();
    box->GetComponent<engine::Button>()->OnClick().Invoke();
    EXPECT_EQ(MoneyController::Money().Value(), before + 50);
    EXPECT_EQ(StorageModule::GetValue<int>("toy_status7", 0), 2);
    // The default of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(StorageModule::GetValue<int>("new_toys_count", -1), 0);
    EXPECT_EQ(StorageModule::GetValue<int>("coin_collected", 0), 1);
    EXPECT_FALSE(box->GetComponent<engine::Button>()->Interactable());
    ASSERT_NE(box->SpawnedConffety(), nullptr);
    EXPECT_FLOAT_EQ(box->SpawnedConffety()->GetTransform()->LocalScale().x, 300.0f);
    // Long enough for the confetti to remove itself, after which the card must report null and not
    // a dead object.
    RunSeconds(5.1);
    EXPECT_EQ(box->SpawnedConffety(), nullptr);

    // Opened again on a later visit to the room: nothing more to pay, and the count stays at 0.
    box->GetGameObject()->SetActive(false);
    box->GetGameObject()->SetActive(true);
    EXPECT_EQ(box->Status(), ToyBox::ToyBoxStatus::opened);
    // Called directly, as the disabled button would not lead here. A second opening must not take
    // the count of new toys from 0 to -1.
    box->OpenNewToy();
    EXPECT_EQ(StorageModule::GetValue<int>("new_toys_count", -1), 0);
}

TEST_F(ToyBoxTest, LeavingTheRoomStopsThePulse) {
    StorageModule::SetValue<int>("toy_status7", 1);
    ToyBox* box = MakeCard();
    box->GetGameObject()->SetActive(true);
    // Lets the pulse get under way, so that switching the card off interrupts it partway.
    RunSeconds(0.25);
    box->GetGameObject()->SetActive(false);
    engine::Transform* shine = box->GetTransform()->Find("ToyShine");
    // The shine goes back to scale 0 and alpha 0 while the coin returns to full size, so no
    // half-finished pulse is left behind.
    EXPECT_FLOAT_EQ(shine->LocalScale().x, 0.0f);
    EXPECT_FLOAT_EQ(shine->GetGameObject()->GetComponent<engine::UIImage>()->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(box->GetTransform()->Find("Coin")->LocalScale().x, 1.0f);
    // Time goes on while the card is hidden, to show that no remaining animation still changes the
    // shine.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(shine->LocalScale().x, 0.0f);
}

}  // namespace
}  // namespace Zentrik::test
