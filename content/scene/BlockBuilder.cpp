/*
 * Builds one block of the shaft as a small object tree and hands its parts to a BackgroundBlock
 * component. The constructor reads the sizes, label settings and sprite lists once, so Build only
 * combines them with the depth, the middle sprite and the toys it is given. Blocks built by the
 * same builder share one constant decoration list and one colour table. Build makes the child
 * objects first, passes them over in SetSceneData, then has the toys spawned and returns the block
 * inactive.
 */
#include "content/scene/BlockBuilder.h"

#include "content/scene/SpritePiece.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/GameColors.h"

namespace content {

namespace {

constexpr float kBlockHeight = Zentrik::BlockController::kBlockHeight;

// Shaft pieces sit behind the toys and the claw.
constexpr int kTileOrder = 0;
// The walls draw over the middle decoration, and the label over both.
constexpr int kWallOrder = 2;
constexpr int kDecoOrder = 1;
constexpr int kLabelOrder = 3;

// The sprite names under `key`; never empty, as every block picks one (a missing list: a blank one).
std::vector<std::string> SpriteList(const nlohmann::json& blocks, std::string_view key) {
    std::vector<std::string> names = Require<std::vector<std::string>>(blocks, key);
    if (names.empty()) names.emplace_back();
    return names;
}

}  // namespace

BlockBuilder::BlockBuilder(const SceneAssets& assets)
    : _fieldWidth(Require<float>(assets.Blocks(), "fieldWidth")),
      _spawnPoints(Require<int>(assets.Blocks(), "spawnPointsPerBlock")),
      _spawnMargin(Require<float>(assets.Blocks(), "spawnMargin")),
      _depthLabelColour(assets.Colour("depthLabel")),
      _depthLabelPosition(RequireVector2(assets.Blocks(), "depthLabelPosition")),
      _depthLabelCharacterSize(Require<float>(assets.Blocks(), "depthLabelCharacterSize")) {
    // SpriteList gives at least one name for either list, which is what lets Build call front() on
    // the side sprites unchecked.
    const auto middles = SpriteList(assets.Blocks(), "middleSprites");
    const auto sides = SpriteList(assets.Blocks(), "sideSprites");
    _decorations =
        std::make_shared<const Zentrik::BackgroundBlock::Decorations>(Zentrik::BackgroundBlock::Decorations{
            .middleSprites = {middles.begin(), middles.end()},
            .sideSprites = {sides.begin(), sides.end()},
        });
    _colours = std::make_shared<Zentrik::GameColors>();
    _colours->CreateColors();
}

// Takes ownership of the toy list, which is moved into the block's data. The depth sets the
// height, the tint and the label.
Zentrik::BackgroundBlock* BlockBuilder::Build(engine::Transform* parent, int depth,
                                              engine::InternedString middleSprite,
                                              std::vector<Zentrik::ToyTemplatePtr> toys) const {
    engine::GameObject* object = engine::GameObject::Create("Block_" + std::to_string(depth), parent);
    engine::Transform* transform = object->GetTransform();
    // Depth 0 lies at y 0 and depth 3 lies three block heights below it.
    transform->SetPosition({0.0f, -kBlockHeight * static_cast<float>(depth), 0.0f});
    auto* tile = object->AddComponent<engine::SpriteRenderer>();
    tile->SetSprite(_tileSprite);
    tile->SetDrawMode(engine::SpriteDrawMode::Sliced);
    tile->SetSize({_fieldWidth + 2.0f, kBlockHeight});
    tile->SetSortingOrder(kTileOrder);
    tile->SetColor(_colours->ColorAt(depth));

    // Walls stand half a field to each side of the centre: a field 10 wide puts them at -5 and 5.
    const float half = _fieldWidth * 0.5f;
    engine::SpriteRenderer* left = SpritePiece("LeftBorder", transform, _decorations->sideSprites.front(),
                                               {-half, 0.0f, 0.0f}, kWallOrder);
    engine::SpriteRenderer* right = SpritePiece("RightBorder", transform, _decorations->sideSprites.front(),
                                                {half, 0.0f, 0.0f}, kWallOrder);
    // Both walls use the same sprite, so the right one is mirrored by a negative x scale.
    right->GetTransform()->SetLocalScale({-1.0f, 1.0f, 1.0f});
    // Half a block below the centre, so the decoration sits on the seam with the next block down.
    engine::SpriteRenderer* middle =
        SpritePiece("MiddleBorder", transform, middleSprite, {0.0f, -kBlockHeight * 0.5f, 0.0f}, kDecoOrder);

    engine::GameObject* labelObject = engine::GameObject::Create("DepthText", transform);
    labelObject->GetTransform()->SetLocalPosition(
        {-half + _depthLabelPosition.x, kBlockHeight * 0.5f + _depthLabelPosition.y, 0.0f});
    auto* label = labelObject->AddComponent<engine::TextMesh>();
    label->SetFontSize(48);
    label->SetCharacterSize(_depthLabelCharacterSize);
    label->SetBold(true);
    label->SetColor(_depthLabelColour);
    // Only multiples of five get a text, so 10 is labelled and 7 is blank. The label object is
    // created either way because the block's data refers to it.
    label->SetText(depth % 5 == 0 ? std::to_string(depth) + "m\u2014" : "");
    label->SetSortingOrder(kLabelOrder);

    engine::Transform* holder = engine::GameObject::Create("ToyHolder", transform)->GetTransform();
    engine::Transform* points = engine::GameObject::Create("SpawnPoints", transform)->GetTransform();
    std::vector<engine::Transform*> spawnPoints;
    const float span = _fieldWidth - 2.0f * _spawnMargin;
    for (int i = 0; i < _spawnPoints; ++i) {
        engine::Transform* point =
            engine::GameObject::Create("SpawnPoint_" + std::to_string(i), points)->GetTransform();
        // Spreads the points evenly between the margins: a field of 10 with a margin of 1 and five
        // points gives -4, -2, 0, 2 and 4. A single point goes to the centre, which also avoids
        // dividing by zero.
        const float x =
            _spawnPoints > 1 ? -span * 0.5f + span * static_cast<float>(i) / (_spawnPoints - 1) : 0.0f;
        // Alternate rows so toys of one block do not stand in a line.
        const float y = (i % 2 == 0 ? -0.45f : 0.55f);
        point->SetLocalPosition({x, y, 0.0f});
        spawnPoints.push_back(point);
    }

    auto* block = object->AddComponent<Zentrik::BackgroundBlock>();
    block->SetSceneData({
        .decorations = _decorations,
        .toysList = std::move(toys),
        .spawnedToysList = {},
        .spawnPoints = std::move(spawnPoints),
        .toyHolder = holder,
        .leftBorder = left,
        .rightBorder = right,
        .middleBorder = middle,
        .depthText = label,
        .depth = static_cast<float>(depth),
    });
    // Must follow SetSceneData, which supplies the toys, the spawn points and the holder.
    block->SpawnAssignedToys();
    object->SetActive(false);
    return block;
}

}  // namespace content
