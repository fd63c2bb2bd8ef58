/*
 * Checks that game components notice incomplete scene data as soon as SetSceneData receives it. A
 * table pairs a step that builds a component and hands it faulty data with the conditions that
 * must then fail. The loop runs each step under its own AssertCapture and compares the failed
 * conditions with the table. They are compared as literal source text, so rewording, adding or
 * reordering a condition in a component means changing its row here too.
 */
#include "BlockParts.h"
#include "UpgradeButtons.h"
#include "engine/runtime/testing/AssertCapture.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"
#include "game/core/BlockController.h"
#include "game/core/ChristmasItem.h"
#include "game/core/Claw.h"
#include "game/core/DailySunController.h"
#include "game/core/DayBackgroundController.h"
#include "game/core/FloatingMoney.h"
#include "game/core/SessionController.h"
#include "game/core/Toy.h"
#include "game/core/ToyBox.h"
#include "game/core/ToyController.h"
#include "game/core/ToyMachineLight.h"
#include "game/core/UIShiny.h"
#include "game/core/UpgradeController.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Zentrik::test {
namespace {

// A reference the scene must supply is caught when the data is set, not at its first use.
class SceneDataContractTest : public engine::test::EngineFixture {};

TEST_F(SceneDataContractTest, AMissingMustHaveReferenceIsCaughtWhenTheDataIsSet) {
    // One row of the table. The step is stored as a function, not run while the table is built, so
    // that its failures land in the capture opened for it in the loop.
    struct Case {
        std::string component;
        std::function<void()> setData;
        // The full expected list in the order the conditions fail. A condition that fails without
        // being listed breaks the test just as a listed one that holds.
        std::vector<std::string> caught;
    };
    // The steps capture this because Spawn and SpawnWith belong to the fixture.
    const std::vector<Case> cases = {
        {"BackgroundBlock",
         [this] {
             engine::GameObject* object = Spawn("Block");
             // BlockParts supplies a filled set, so the two pointers cleared below are the only
             // conditions expected to fail.
             BackgroundBlock::SceneData data = BlockParts(object);
             data.middleBorder = nullptr;
             data.depthText = nullptr;
             object->AddComponent<BackgroundBlock>()->SetSceneData(std::move(data));
         },
         {"data.middleBorder != nullptr", "data.depthText != nullptr"}},
        {"BlockController",
         [this] { SpawnWith<BlockController>("Blocks")->SetSceneData({}); },
         {"static_cast<bool>(data.blockPrefab)", "data.toyController != nullptr", "data.blockEnableStep > 0"}},
        {"ChristmasItem",
         [this] {
             ChristmasItem::SceneData data;
             // The name is filled in to leave the missing floating money prefab as the single
             // failure.
             data.itemName = "tree";
             SpawnWith<ChristmasItem>("Item")->SetSceneData(std::move(data));
         },
         {"static_cast<bool>(data.floatingMoney)"}},
        {"Claw",
         [this] { SpawnWith<Claw>("Claw")->SetSceneData({}); },
         {"data.lineRenderer != nullptr", "data.contactPoint1 != nullptr", "data.contactPoint2 != nullptr",
          "data.claw != nullptr", "data.rightClaw != nullptr", "data.leftClaw != nullptr",
          "data.centerClaw != nullptr", "data.fishClaw != nullptr", "data.alarmBulb != nullptr",
          "data.bulbBlink != nullptr", "data.flyFishesMainMenu != nullptr"}},
        {"DayBackgroundController",
         [this] { SpawnWith<Orvex::DayBackgroundController>("Day")->SetSceneData({}); },
         {"data.background != nullptr", "data.actor != nullptr", "!data.data.empty()"}},
        {"DailySunController",
         [this] { SpawnWith<DailySunController>("Sun")->SetSceneData({}); },
         {"data.center != nullptr", "data.sky != nullptr"}},
        {"FloatingMoney on a UI template",
         [this] {
             // A world-space TextMesh is supplied while isUI is true. The condition looks at
             // moneyUI for a UI label and at money otherwise, so the filled money pointer does not
             // satisfy it.
             auto* world = Spawn("Label")->AddComponent<engine::TextMesh>();
             SpawnWith<FloatingMoney>("FloatingMoney")->SetSceneData({.money = world, .isUI = true});
         },
         {"data.isUI ? data.moneyUI != nullptr : data.money != nullptr"}},
        {"SessionController",
         [this] { SpawnWith<SessionController>("SessionController")->SetSceneData({}); },
         {"data.odee != nullptr"}},
        {"ToyBox",
         [this] {
             engine::GameObject* card = Spawn("ToyBox");
             engine::RectTransform::Ensure(card);
             // The card is switched off before ToyBox is added, so it is not on show while most of
             // its parts are missing.
             card->SetActive(false);
             ToyBox::SceneData data;
             // The button is the one part supplied, which is why no condition on boxButton appears
             // in the expected list.
             data.boxButton = card->AddComponent<engine::Button>();
             card->AddComponent<ToyBox>()->SetSceneData(std::move(data));
         },
         {"data.toyIcon != nullptr", "data.toyShine != nullptr", "data.coin != nullptr",
          "static_cast<bool>(data.conffety)", "static_cast<bool>(data.floatingMoneyPrefab)",
          "data.toyName != nullptr", "data.toyPrice != nullptr", "data.toyCount != nullptr"}},
        {"Toy",
         [this] {
             Toy::SceneData data;
             // Looks and sprite renderer are present, leaving the shadow and the three physics
             // parts to be reported.
             data.looks = std::make_shared<const Toy::Looks>();
             data.spriteRenderer = Spawn("Sprite")->AddComponent<engine::SpriteRenderer>();
             SpawnWith<Toy>("Toy")->SetSceneData(std::move(data));
         },
         {"data.shadowRenderer != nullptr", "data.joint2D != nullptr", "data.rigidbody2D != nullptr",
          "data.boxCollider2D != nullptr"}},
        {"ToyController",
         [this] { SpawnWith<ToyController>("Toys")->SetSceneData({.toysPrefabs = {nullptr}}); },
         {"std::ranges::count(data.toysPrefabs, nullptr) == 0"}},
        {"ToyMachineLight",
         [this] {
             // One entry on each side keeps the lists equally long, so the pairing condition
             // holds. What fails is the null on the right and the absent top bar.
             SpawnWith<ToyMachineLight>("ToyMachineLight")
                 ->SetSceneData({.leftLights = {Spawn("Left")}, .rightLights = {nullptr}});
         },
         {"std::ranges::count(data.rightLights, nullptr) == 0", "data.topBar != nullptr"}},
        {"ToyMachineLight with unpaired lights",
         [this] {
             // One left light against no right light. The empty right list contains no null and
             // the top bar is set, so the size comparison alone fails.
             ToyMachineLight::SceneData data;
             data.leftLights = {Spawn("Left")};
             data.topBar = Spawn("TopBar")->GetTransform();
             SpawnWith<ToyMachineLight>("ToyMachineLight")->SetSceneData(std::move(data));
         },
         {"data.leftLights.size() == data.rightLights.size()"}},
        {"UpgradeController without buttons",
         [this] { SpawnWith<UpgradeController>("Upgrades")->SetSceneData({}); },
         {"OneButtonPerUpgrade(data.upgradesButtons)"}},
        {"UpgradeController with a twice-named upgrade and a missing price",
         [this] {
             UpgradeController::SceneData data;
             // Starts from a valid set and breaks it in two independent ways: entry 2 takes the
             // depth type, which leaves the types no longer one each, and entry 1 loses its price.
             // Both conditions must be reported, so the first failure must not hide the second.
             data.upgradesButtons = UpgradeButtons();
             data.upgradesButtons[2].Type = UpgradeType::depth;
             data.upgradesButtons[1].Price = nullptr;
             SpawnWith<UpgradeController>("Upgrades")->SetSceneData(std::move(data));
         },
         {"OneButtonPerUpgrade(data.upgradesButtons)",
          "std::ranges::all_of(data.upgradesButtons, HasEveryPart)"}},
        {"UIShiny",
         [this] { SpawnWith<UIShiny>("UIShiny")->SetSceneData({}); },
         {"data.highlight != nullptr"}},
    };
    for (const Case& c : cases) {
        // Made anew for each row so that failures do not carry over to the next one. It also lets
        // a step run on after a failed condition, which is how one row can list several.
        const engine::test::AssertCapture contracts;
        c.setData();
        // The component text is printed on a mismatch, since all rows share this one line.
        EXPECT_EQ(contracts.Failed(), c.caught) << c.component;
    }
}

}  // namespace
}  // namespace Zentrik::test
