/*
 * Checks how UpgradeButton::EnableFreeUpgrade() switches a button between its paid and free looks
 * and drives the UIShiny stripe with it. SetUp() builds the widgets under one root and wires them
 * into a plain UpgradeButton value, with no controller involved. The tests then flip the offer and
 * read the widgets and the stripe back.
 */
#include "game/core/UpgradeButton.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "game/core/UIShiny.h"

#include <gtest/gtest.h>

namespace Zentrik {
namespace {

class UpgradeButtonTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::GameObject* root = Spawn("DepthButton");
        button.WatchAd = Spawn("WatchAd", root->GetTransform());
        button.Price = Spawn("Price", root->GetTransform())->AddComponent<engine::Text>();
        stripe = engine::RectTransform::Ensure(Spawn("Shine", root->GetTransform()));
        button.UiShiny = root->AddComponent<UIShiny>();
        // The sweep is 400 wide around the centre, so the stripe's start position is -400 / 2 =
        // -200.
        button.UiShiny->SetSceneData(
            {.highlight = stripe, .sweepWidth = 400.0f, .duration = 0.5f, .interval = 1.0f});
    }

    UpgradeButton button;
    engine::RectTransform* stripe = nullptr;
};

TEST_F(UpgradeButtonTest, AFreeOfferShowsTheBadgeHidesThePriceAndShines) {
    button.EnableFreeUpgrade(true);
    EXPECT_TRUE(button.FreeUpgrade);
    EXPECT_TRUE(button.WatchAd->ActiveSelf());
    EXPECT_FALSE(button.Price->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(button.UiShiny->IsSweeping());
    // Half of the 0.5 s sweep, so the stripe must have left its start.
    RunSeconds(0.25);
    EXPECT_GT(stripe->AnchoredPosition().x, -200.0f);

    button.EnableFreeUpgrade(false);
    EXPECT_FALSE(button.FreeUpgrade);
    EXPECT_FALSE(button.WatchAd->ActiveSelf());
    EXPECT_TRUE(button.Price->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(button.UiShiny->IsPlaying());
    // Ending the offer in mid-sweep puts the stripe back at its start and hides it, rather than
    // leaving it where it was.
    EXPECT_EQ(stripe->AnchoredPosition().x, -200.0f);
    EXPECT_FALSE(stripe->GetGameObject()->ActiveSelf());
}

TEST_F(UpgradeButtonTest, TheShineWaitsWhileItsObjectIsInactive) {
    // UIShiny sits on the root, so the whole button is inactive when the offer arrives; the
    // request is kept and the sweep begins on activation, without a frame in between.
    button.UiShiny->GetGameObject()->SetActive(false);
    button.EnableFreeUpgrade(true);
    EXPECT_FALSE(button.UiShiny->IsSweeping());
    button.UiShiny->GetGameObject()->SetActive(true);
    EXPECT_TRUE(button.UiShiny->IsSweeping());
}

}  // namespace
}  // namespace Zentrik
