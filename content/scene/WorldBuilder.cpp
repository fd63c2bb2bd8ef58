/*
 * Assembles the machine's world from the layout, toy and block data and gathers the pointers in
 * WorldRefs. Build makes the camera first, because the pillars, the claw and the bursts are its
 * children; then the toy templates, because the toy controller and the blocks both take them; and
 * the block controller after the toy controller it points to. Parts under the camera move with it,
 * while the top bar, the claw holder and the blocks are not tied to it. Missing toy or block lists
 * count as empty, but the layout's numbers are required.
 */
#include "content/scene/WorldBuilder.h"

#include "content/scene/BlockBuilder.h"
#include "content/scene/SpritePiece.h"
#include "content/scene/ToyBuilder.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Transform.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/Claw.h"
#include "game/core/ClawHolder.h"
#include "game/core/GameColors.h"
#include "game/core/ToyController.h"
#include "game/core/ToyMachineLight.h"

#include <algorithm>
#include <memory>

namespace content {

namespace {

// World draw order, back to front: shaft 0-3, line 9, claw 10-13, toys 20, labels and bursts 40,
// the machine's frame in front of everything.
constexpr int kLineOrder = 9;
constexpr int kClawOrder = 10;
// The frame's parts use 49 to 52: glow, then bar and pillars, then bulbs, then the claw holder.
// The confetti bursts use 48, above the labels and behind the frame.
constexpr int kFrameOrder = 50;

}  // namespace

std::vector<Zentrik::ToyTemplatePtr> WorldBuilder::ToyTemplates(const SceneAssets& assets) {
    std::vector<Zentrik::ToyTemplatePtr> templates;
    const nlohmann::json toys = assets.Toys().value("toys", nlohmann::json::array());
    for (const nlohmann::json& entry : toys) {
        ToyBuilder::Kind kind;
        kind.id = Read<int>(entry, "id", 0);
        kind.name = Read<std::string>(entry, "name", "Toy");
        kind.sprite = Read<std::string>(entry, "sprite", "toy_00");
        kind.price = Read<int>(entry, "price", 1);
        kind.depths = {Read<int>(entry, "minDepth", 0), Read<int>(entry, "maxDepth", 1)};
        templates.push_back(ToyBuilder::Template(kind));
    }
    return templates;
}

// Keeps the order of `all` and shares its templates rather than copying them. A depth that no toy
// covers gives an empty list.
std::vector<Zentrik::ToyTemplatePtr> WorldBuilder::TemplatesAt(
    const std::vector<Zentrik::ToyTemplatePtr>& all, int depth) {
    std::vector<Zentrik::ToyTemplatePtr> found;
    std::copy_if(all.begin(), all.end(), std::back_inserter(found),
                 [depth](const Zentrik::ToyTemplatePtr& toy) { return toy->depthBorders.Contains(depth); });
    return found;
}

WorldRefs WorldBuilder::Build(engine::Scene& scene) {
    WorldRefs refs;
    refs.camera = BuildCamera(scene);
    engine::Transform* camera = refs.camera->GetTransform();
    refs.machineLight = BuildMachine(scene, camera);
    // The claw's scene data comes back in refs.clawData; nothing here hands it to the claw, so the
    // two leave together in the refs.
    refs.claw = BuildClaw(scene, camera, refs.clawData);
    refs.toyTemplates = ToyTemplates(_assets);
    engine::GameObject* toys = scene.CreateGameObject("ToyController");
    refs.toys = toys->AddComponent<Zentrik::ToyController>();
    refs.toys->SetSceneData({.toysPrefabs = refs.toyTemplates});
    refs.blocks = BuildBlocks(scene, refs.toys, refs.toyTemplates);
    // This burst loops, so once started it runs until it is stopped; the two below it end by
    // themselves.
    refs.confetty = BuildBurst("Confetty", camera, {0.0f, 6.8f, 10.0f}, 35.0f);
    refs.confetty->SetLooping(true);
    refs.confetty->SetDuration(1.0f);
    refs.particleLeft = BuildBurst("ParticleLeft", camera, {-3.0f, -3.5f, 10.0f}, 25.0f);
    refs.particleRight = BuildBurst("ParticleRight", camera, {3.0f, -3.5f, 10.0f}, 25.0f);
    return refs;
}

engine::Camera* WorldBuilder::BuildCamera(engine::Scene& scene) {
    const nlohmann::json camera = _assets.Layout().value("camera", nlohmann::json::object());
    engine::GameObject* object = scene.CreateGameObject("Main Camera");
    object->SetTag(engine::Camera::kMainCameraTag);
    // Children of the camera are placed at local z 10 to undo this -10 and land at z 0 with the
    // rest of the world.
    object->GetTransform()->SetPosition({0.0f, Require<float>(camera, "startY"), -10.0f});
    auto* made = object->AddComponent<engine::Camera>();
    made->SetOrthographicSize(Require<float>(camera, "orthographicSize"));
    made->SetBackgroundColor(_assets.Colour("sky"));
    return made;
}

Zentrik::ToyMachineLight* WorldBuilder::BuildMachine(engine::Scene& scene, engine::Transform* camera) {
    const nlohmann::json machine = _assets.Layout().value("machine", nlohmann::json::object());
    const float topY = Require<float>(machine, "topBarY");
    const float sideX = Require<float>(machine, "sideX");
    const int lights = Require<int>(machine, "lightCount");

    // The root stands in the scene, not under the camera, so the top bar and its glow do not
    // follow the camera as the pillars do.
    engine::GameObject* root = scene.CreateGameObject("ToyMachineLight");
    engine::SpriteRenderer* bar =
        SpritePiece("TopBar", root->GetTransform(), "machine_top_bar", {0.0f, topY, 0.0f}, kFrameOrder);
    bar->SetDrawMode(engine::SpriteDrawMode::Sliced);
    // The pillars are 0.5 wide around plus and minus sideX, so their outer edges are 2 * sideX +
    // 0.5 apart; the bar reaches 0.05 past each. With a sideX of 3 that is 6.6 against 6.5.
    bar->SetSize({2.0f * sideX + 0.6f, 1.3f});
    SpritePiece("TopGlow", root->GetTransform(), "machine_top_glow", {0.0f, topY - 0.2f, 0.0f},
                kFrameOrder - 1);

    // The pillars and their chase lights travel with the camera, so the machine frames every depth.
    engine::Transform* frame = engine::GameObject::Create("MachineFrame", camera)->GetTransform();
    std::vector<engine::GameObject*> left;
    std::vector<engine::GameObject*> right;
    for (const auto& [name, x] : {std::pair{"LeftSide", -sideX}, std::pair{"RightSide", sideX}}) {
        engine::SpriteRenderer* side =
            SpritePiece(name, frame, "machine_side", {x, 0.0f, 10.0f}, kFrameOrder);
        side->SetDrawMode(engine::SpriteDrawMode::Sliced);
        side->SetSize({0.5f, 13.0f});
        std::vector<engine::GameObject*>& list = x < 0.0f ? left : right;
        for (int i = 0; i < lights; ++i) {
            // Spreads the bulbs evenly from 5.6 down to -5.6, inside the pillar's 13 units of
            // height: five stand at 5.6, 2.8, 0, -2.8 and -5.6. The max keeps a single bulb from
            // dividing by zero; it sits at 5.6. A count of zero makes none.
            const float y = 5.6f - 11.2f * static_cast<float>(i) / std::max(lights - 1, 1);
            engine::SpriteRenderer* bulb = SpritePiece("Light_" + std::to_string(i), side->GetTransform(),
                                                       "machine_light_on", {0.0f, y, 0.0f}, kFrameOrder + 1);
            bulb->GetTransform()->SetLocalScale({0.6f, 0.6f, 1.0f});
            list.push_back(bulb->GetGameObject());
        }
    }
    auto* light = root->AddComponent<Zentrik::ToyMachineLight>();
    light->SetSceneData(
        {.leftLights = left, .rightLights = right, .topBar = bar->GetTransform(), .topLights = nullptr});
    return light;
}

// Builds the holder and the line in the scene and the claw under the camera. The pointers that tie
// them together go out through `data`, which is overwritten as a whole; the return value is the
// claw component itself.
Zentrik::Claw* WorldBuilder::BuildClaw(engine::Scene& scene, engine::Transform* camera,
                                       Zentrik::Claw::SceneData& data) {
    const nlohmann::json layout = _assets.Layout().value("claw", nlohmann::json::object());
    const float startY = Require<float>(layout, "startY");
    const float lineTopY = Require<float>(layout, "lineTopY");
    const float prongAngle = Require<float>(layout, "prongAngle");

    engine::GameObject* holder = scene.CreateGameObject("ClawHolder");
    holder->GetTransform()->SetPosition({0.0f, lineTopY, 0.0f});
    holder->AddComponent<engine::SpriteRenderer>()->SetSprite("claw_holder");
    holder->GetComponent<engine::SpriteRenderer>()->SetSortingOrder(kFrameOrder + 2);
    holder->AddComponent<Zentrik::ClawHolder>();

    engine::GameObject* lineObject = scene.CreateGameObject("Line");
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    // World space, because the line's two ends have different parents: the holder stands in the
    // scene and LinePoint moves with the claw. Their positions are not given to the line here; the
    // contact points go out in `data`.
    line->SetUseWorldSpace(true);
    line->SetPositionCount(2);
    line->SetWidth(0.07f);
    line->SetColor(_assets.Colour("line"));
    line->SetSortingOrder(kLineOrder);

    // The claw rides with the camera; the finger steers it sideways.
    engine::GameObject* object = engine::GameObject::Create("Claw", camera);
    object->SetTag("Claw");
    engine::Transform* transform = object->GetTransform();
    transform->SetLocalPosition({0.0f, startY, 10.0f});
    auto* body = object->AddComponent<engine::Rigidbody2D>();
    // Kinematic, with a trigger collider: code moves the claw, and what it meets is reported
    // without being pushed.
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* collider = object->AddComponent<engine::BoxCollider2D>();
    collider->SetSize(RequireVector2(layout, "colliderSize"));
    collider->SetOffset({0.0f, -0.45f});
    collider->SetIsTrigger(true);
    // Off at the start, so the claw touches no toy until something switches it on.
    collider->SetEnabled(false);

    engine::Transform* linePoint = engine::GameObject::Create("LinePoint", transform)->GetTransform();
    linePoint->SetLocalPosition({0.0f, 0.25f, 0.0f});
    engine::SpriteRenderer* left =
        SpritePiece("LeftClaw", transform, "claw_left", {-0.22f, 0.0f, 0.0f}, kClawOrder);
    // Opposite angles, so one layout value turns both prongs by the same amount, mirrored.
    left->GetTransform()->SetLocalRotation(-prongAngle);
    engine::SpriteRenderer* right =
        SpritePiece("RightClaw", transform, "claw_right", {0.22f, 0.0f, 0.0f}, kClawOrder);
    right->GetTransform()->SetLocalRotation(prongAngle);
    engine::SpriteRenderer* center =
        SpritePiece("CenterClaw", transform, "claw_center", {0.0f, 0.25f, 0.0f}, kClawOrder + 1);
    engine::SpriteRenderer* fish =
        SpritePiece("FishClaw", transform, "claw_emblem", {0.0f, 0.0f, 0.0f}, kClawOrder + 2);
    engine::SpriteRenderer* bulb =
        SpritePiece("AlarmBulb", transform, "claw_bulb", {0.0f, 0.3f, 0.0f}, kClawOrder + 2);
    // A child of the bulb, so switching the bulb off below hides the glow as well; order 11 puts
    // it behind the bulb at 12.
    engine::SpriteRenderer* blink =
        SpritePiece("BulbBlink", bulb->GetTransform(), "claw_bulb_glow", {0.0f, 0.15f, 0.0f}, kClawOrder + 1);
    bulb->GetGameObject()->SetActive(false);

    // The pieces above were built with the common skin and the default emblem, so these names must
    // match the sprites given there, or a change back to the common look would differ from the
    // first one.
    data = {
        .lineRenderer = line,
        .contactPoint1 = holder->GetTransform(),
        .contactPoint2 = linePoint,
        .claw = transform,
        .animator = nullptr,
        .rightClaw = right,
        .leftClaw = left,
        .centerClaw = center,
        .fishClaw = fish,
        .goldenFishSprite = "claw_emblem_gold",
        .defaultFishSprite = "claw_emblem",
        .commonSkin = {.RightClaw = "claw_right", .LeftClaw = "claw_left", .CenterClaw = "claw_center"},
        .goldSkin = {.RightClaw = "claw_right_gold",
                     .LeftClaw = "claw_left_gold",
                     .CenterClaw = "claw_center_gold"},
        .alarmBulb = bulb->GetGameObject(),
        .bulbBlink = blink,
        .flyFishesMainMenu = nullptr,
    };
    return object->AddComponent<Zentrik::Claw>();
}

Zentrik::BlockController* WorldBuilder::BuildBlocks(engine::Scene& scene, Zentrik::ToyController* toys,
                                                    const std::vector<Zentrik::ToyTemplatePtr>& templates) {
    const BlockBuilder builder(_assets);
    engine::GameObject* root = scene.CreateGameObject("BlockController");
    std::vector<Zentrik::BackgroundBlock*> blocks;
    const nlohmann::json list = _assets.Blocks().value("blocks", nlohmann::json::array());
    for (const nlohmann::json& entry : list) {
        // An entry without a depth takes its index in the list: the third one gets 2.
        const int depth = Read<int>(entry, "depth", static_cast<int>(blocks.size()));
        // front() runs even when the entry names its own middle, so the builder needs at least one
        // middle sprite.
        const std::string middle = Read<std::string>(entry, "middle", builder.MiddleSprites().front());
        blocks.push_back(builder.Build(root->GetTransform(), depth, middle, TemplatesAt(templates, depth)));
    }
    auto* controller = root->AddComponent<Zentrik::BlockController>();
    const engine::InternedString middle = builder.MiddleSprites().front();
    // The prefab's function holds copies of the builder and the sprite, because it can run after
    // this function has returned. The blocks it makes start at depth 0 with no toy templates,
    // unlike those from the list, which get theirs from TemplatesAt.
    controller->SetSceneData({
        .blocks = std::move(blocks),
        .blockPrefab = engine::Prefab("Block",
                                      [builder, middle](engine::Transform* parent) {
                                          engine::GameObject* made =
                                              builder.Build(parent, 0, middle, {})->GetGameObject();
                                          made->SetName("Block");
                                          return made;
                                      }),
        .colorConfig = builder.Colours(),
        .toyController = toys,
        .blockEnableStep = Require<int>(_assets.Blocks(), "blockEnableStep"),
        .spawnPointsPerBlock = builder.SpawnPointCount(),
    });
    return controller;
}

// A burst waits for a call to play, then emits 90 particles a second for 0.6 s, about 54, the last
// of them gone by 0.6 + 2.0 = 2.6 s. Build overrides duration and looping for the confetti after
// this returns.
engine::ParticleSystem* WorldBuilder::BuildBurst(std::string name, engine::Transform* parent,
                                                 engine::Vector3 local, float angle) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), parent);
    object->GetTransform()->SetLocalPosition(local);
    object->GetTransform()->SetLocalRotation(180.0f);
    auto* particles = object->AddComponent<engine::ParticleSystem>();
    particles->SetSprite("confetti_square");
    particles->SetPlayOnAwake(false);
    particles->SetLooping(false);
    particles->SetDuration(0.6f);
    particles->SetEmissionRate(90.0f);
    particles->SetStartLifetime(1.2f, 2.0f);
    particles->SetStartSpeed(3.0f, 6.0f);
    particles->SetStartSize(0.12f, 0.25f);
    particles->SetGravity(-4.0f);
    particles->SetShapeCone(angle, 0.4f);
    particles->SetColorOverLifetime(_assets.Colour("gold"), _assets.Colour("confettiFade"));
    particles->SetSortingOrder(kFrameOrder - 2);
    return particles;
}

}  // namespace content
