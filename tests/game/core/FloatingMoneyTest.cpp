/*
 * Follows a floating money label from Init until it destroys itself, once with a world text mesh
 * and once with a canvas text. The isUI flag goes with the label that is wired, and the other
 * label stays null. Each test sets the scene data before Init, then runs time past the lifetime
 * given as Init's second argument.
 */
#include "game/core/FloatingMoney.h"

#include "engine/render/TextMesh.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Text.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class FloatingMoneyTest : public engine::test::EngineFixture {};

TEST_F(FloatingMoneyTest, GrowsForHalfItsLifeShrinksForTheOtherHalfThenGoes) {
    engine::GameObject* object = Spawn("FloatingMoney");
    object->GetTransform()->SetLocalScale({0.2f, 0.2f, 0.2f});
    auto* label = object->AddComponent<engine::TextMesh>();
    auto* money = object->AddComponent<FloatingMoney>();
    money->SetSceneData({.money = label, .moneyUI = nullptr, .isUI = false});
    const engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    money->Init("+$40", 2.0f, yellow);
    EXPECT_EQ(label->Text(), "+$40");
    EXPECT_EQ(label->GetColor(), yellow);

    // The object removes itself, so a Ref is needed to see it go; the raw pointer would not show
    // it.
    const engine::Ref<engine::GameObject> alive(object);
    RunSeconds(1.0);
    EXPECT_NEAR(object->GetTransform()->LocalScale().x, 1.0f, 0.05f);
    RunSeconds(0.9);
    // Ends the test if the object went early, because the next line dereferences the raw pointer.
    ASSERT_TRUE(alive);
    // After 1.9 of 2 seconds the scale is below the 0.2 it started from, so the shrink goes past
    // the starting size.
    EXPECT_LT(object->GetTransform()->LocalScale().x, 0.2f);
    RunSeconds(0.2);
    EXPECT_FALSE(alive);
}

TEST_F(FloatingMoneyTest, TheUILabelDrawsOnTheUILayer) {
    engine::GameObject* object = Spawn("FloatingMoneyUI");
    auto* canvas = object->AddComponent<engine::Canvas>();
    engine::GameObject* labelObject = Spawn("MoneyUI", object->GetTransform());
    auto* label = labelObject->AddComponent<engine::Text>();
    auto* money = object->AddComponent<FloatingMoney>();
    money->SetSceneData({.money = nullptr, .moneyUI = label, .isUI = true});
    money->Init("+$500", 1.0f, engine::Color::White());
    EXPECT_EQ(canvas->SortingLayerName(), "UI");
    EXPECT_EQ(label->GetText(), "+$500");
    const engine::Ref<engine::GameObject> alive(object);
    RunSeconds(1.1);
    EXPECT_FALSE(alive);
}

}  // namespace
}  // namespace Zentrik
