/*
 * Checks that an item disappears when the claw catches it, and that a stored flag keeps a later
 * item of the same name hidden.
 */
#include "PlayFieldFixture.h"

#include "game/core/ChristmasItem.h"

#include <gtest/gtest.h>

namespace Zentrik::test {
namespace {

class ChristmasItemTest : public PlayFieldFixture {
protected:
    ChristmasItem* MakeItem() {
        engine::GameObject* object = Spawn("ChristmasItem");
        object->AddComponent<engine::SpriteRenderer>();
        object->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        auto* item = object->AddComponent<ChristmasItem>();
        item->SetSceneData({.floatingMoney = LabelPrefab(), .itemName = "tree"});
        return item;
    }
};

TEST_F(ChristmasItemTest, CaughtOnceItNeverShowsAgainOnTheDevice) {
    ChristmasItem* item = MakeItem();
    EXPECT_GE(item->Speed(), 1.0f);
    EXPECT_LE(item->Speed(), 5.0f);
    claw->EnableCollider(true);
    // Laid on the claw while its collider is on, so the two overlap; the frames that follow let
    // the physics report the touch.
    item->GetTransform()->SetPosition(claw->GetTransform()->Position());
    RunFrames(2);
    EXPECT_FALSE(item->GetGameObject()->ActiveSelf());
    // The key contains the item's name, tree.
    EXPECT_EQ(Orvex::StorageModule::GetValue<int>("collect_christmas_tree_exist", 0), 1);

    ChristmasItem* again = MakeItem();
    EXPECT_FALSE(again->GetGameObject()->ActiveSelf());
}

}  // namespace
}  // namespace Zentrik::test
