#pragma once

#include "BlockParts.h"
#include "ClawParts.h"
#include "PrefsFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/Tween.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/CollectionExtension.h"
#include "game/core/Core.h"
#include "game/core/FloatingMoney.h"
#include "game/core/MoneyController.h"
#include "game/core/Toy.h"
#include "game/core/ToyController.h"
#include "game/services/StorageModule.h"
#include "platform/Haptics.h"

#include <memory>
#include <string>
#include <vector>

namespace Zentrik::test {

// Moves the depth with the claw every physics step, as the game root does, so the shaft and the
// camera follow the claw without the root's start-up sequence.
class DepthFollower : public engine::Component {
public:
    void FixedUpdate() override {
        Core* core = Core::Instance();
        core->SetDepth(Core::Calw()->NewClawPosY() / -BlockController::kBlockHeight);
        Core::Blocks()->CustomUpdate();
        Core::Calw()->AssignCameraPos();
    }
};

// A small play field: a camera 5 units high, a shaft of `blockCount` blocks with two toys and four
// spawn points each, the toy registry, and the claw hanging from the camera. The game root is
// registered but disabled, so only what a test drives runs.
class PlayFieldFixture : public PrefsFixture {
protected:
    static constexpr int kBlockCount = 30;
    static constexpr int kStep = 5;

    void SetUp() override {
        PrefsFixture::SetUp();
        Orvex::StorageModule::Initialize();
        Orvex::StorageModule::SetValue<bool>("tutorial_time", false);
        platform::Haptics::Reset();
        platform::Haptics::Start();
        engine::Random::SetSeed(7);
        CollectionExtension::Reseed();
        MoneyController::ResetSessionMoney();

        engine::GameObject* cameraObject = Spawn("MainCamera");
        cameraObject->SetTag(engine::Camera::kMainCameraTag);
        cameraObject->GetTransform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(5.0f);

        core = SpawnWith<Core>("Core");
        core->SetEnabled(false);
        toys = SpawnWith<ToyController>("Toys");
        blocks = SpawnWith<BlockController>("Blocks");
        claw = MakeClaw(cameraObject->GetTransform());

        templates = {Template(1, {0, 1000}, 40), Template(2, {10, 1000}, 40), Template(3, {0, 5}, 40)};
        toys->SetSceneData({templates});
        // Common toys unless a test asks for luck.
        toys->SetSpecialToySpawnChance(0.0f);
        std::vector<BackgroundBlock*> shaft;
        for (int depth = 0; depth < kBlockCount; ++depth)
            shaft.push_back(BuildBlock(depth, blocks->GetTransform()));
        blocks->SetSceneData(
            {.blocks = shaft,
             .blockPrefab = engine::Prefab(
                 "Block",
                 [this](engine::Transform* parent) { return BuildBlock(0, parent, {})->GetGameObject(); }),
             .colorConfig = nullptr,
             .toyController = toys,
             .blockEnableStep = kStep,
             .spawnPointsPerBlock = 4});
        core->SetSceneData({.claw = claw, .blocks = blocks, .toys = toys});
        claw->Init();
    }

    void TearDown() override {
        engine::Tween::KillAll();
        platform::Haptics::Reset();
        PrefsFixture::TearDown();
    }

    // A toy kind: a kinematic trigger body with a hinge, a sprite, good and bad looks, coin labels.
    ToyTemplatePtr Template(int id, DepthBorders borders, int price) {
        auto made = std::make_shared<ToyTemplate>();
        made->id = id;
        made->depthBorders = borders;
        made->looks = std::make_shared<const Toy::Looks>(Toy::Looks{
            .defaultSprite = "toy",
            .badSprites = {"toy_bad"},
            .goodSprites = {"toy_good"},
            .floatingMoney = LabelPrefab(),
            .badParticles = EffectPrefab("BadCoins"),
            .goodParticles = EffectPrefab("GoodCoins"),
        });
        made->prefab = engine::Prefab("Toy_" + std::to_string(id), [id, borders, price, looks = made->looks](
                                                                       engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("Toy_" + std::to_string(id), parent);
            // As the game's toys: a blob shadow and a sorting order of its own, both replaced by a reset.
            auto* sprite = object->AddComponent<engine::SpriteRenderer>("toy");
            sprite->SetSortingOrder(5);
            auto* shadow = engine::GameObject::Create("Shadow", object->GetTransform())
                               ->AddComponent<engine::SpriteRenderer>("soft_blob");
            auto* body = object->AddComponent<engine::Rigidbody2D>();
            body->SetIsKinematic(true);
            auto* box = object->AddComponent<engine::BoxCollider2D>();
            box->SetIsTrigger(true);
            auto* joint = object->AddComponent<engine::HingeJoint2D>();
            auto* toy = object->AddComponent<Toy>();
            toy->SetSceneData({.id = id,
                               .depthBorders = borders,
                               .defaultPrice = price,
                               .looks = looks,
                               .spriteRenderer = sprite,
                               .shadowRenderer = shadow,
                               .joint2D = joint,
                               .rigidbody2D = body,
                               .boxCollider2D = box});
            return object;
        });
        return made;
    }

    static engine::Prefab EffectPrefab(const std::string& name) {
        return engine::Prefab(
            name, [name](engine::Transform* parent) { return engine::GameObject::Create(name, parent); });
    }

    static engine::Prefab LabelPrefab() {
        return engine::Prefab("FloatingMoney", [](engine::Transform* parent) {
            engine::GameObject* object = engine::GameObject::Create("FloatingMoney", parent);
            auto* text = object->AddComponent<engine::TextMesh>();
            object->AddComponent<FloatingMoney>()->SetSceneData({.money = text});
            return object;
        });
    }

    // A block at `depth` (a block height apart) with its walls, label, holder and four spawn points;
    // two toys of the first template unless told otherwise.
    BackgroundBlock* BuildBlock(int depth, engine::Transform* parent,
                                std::vector<ToyTemplatePtr> kinds = {nullptr}) {
        engine::GameObject* object = engine::GameObject::Create("Block" + std::to_string(depth), parent);
        object->GetTransform()->SetPosition(
            {0.0f, -BlockController::kBlockHeight * static_cast<float>(depth), 0.0f});
        object->AddComponent<engine::SpriteRenderer>("block_tile")->SetColor({0.5f, 0.5f, 1.0f, 1.0f});
        BackgroundBlock::SceneData data = BlockParts(object);
        data.decorations = std::make_shared<const BackgroundBlock::Decorations>(BackgroundBlock::Decorations{
            .middleSprites = {"deco_shell"}, .sideSprites = {"wall_rocks", "wall_weeds", "wall_coral"}});
        for (int i = 0; i < 4; ++i) {
            engine::Transform* point =
                engine::GameObject::Create("Spawn", object->GetTransform())->GetTransform();
            point->SetLocalPosition({0.0f, 0.5f * static_cast<float>(i) - 1.0f, 0.0f});
            data.spawnPoints.push_back(point);
        }
        data.depth = static_cast<float>(depth);
        auto* block = object->AddComponent<BackgroundBlock>();
        if (!kinds.empty() && kinds.front() == nullptr) kinds = {templates.at(0), templates.at(0)};
        block->SetSceneData(std::move(data));
        block->SetToysList(std::move(kinds));
        block->SpawnAssignedToys();
        object->SetActive(false);
        return block;
    }

    // Every block's toys, shaft order.
    std::vector<Toy*> AllToys() const {
        std::vector<Toy*> all;
        for (size_t depth = 0; depth < blocks->BlockCount(); ++depth) {
            BackgroundBlock* block = blocks->Block(depth);
            all.insert(all.end(), block->SpawnedToys().begin(), block->SpawnedToys().end());
        }
        return all;
    }

    // Puts `toy` walking on the claw, so the next physics step reports the contact.
    void TouchClaw(Toy* toy) {
        if (engine::Transform* holder = toy->GetTransform()->Parent())
            holder->Parent()->GetGameObject()->SetActive(true);
        toy->GetGameObject()->SetActive(true);
        toy->InitToy(-0.01f);
        toy->GetTransform()->SetPosition(claw->GetTransform()->Position());
    }

    engine::Camera* camera = nullptr;
    Core* core = nullptr;
    ToyController* toys = nullptr;
    BlockController* blocks = nullptr;
    Claw* claw = nullptr;
    std::vector<ToyTemplatePtr> templates;
};

}  // namespace Zentrik::test
