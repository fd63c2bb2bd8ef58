/*
 * Dresses one block of the shaft and manages the toys in it. SetSceneData comes first, since it
 * stores the holder, walls and label that other methods use without null checks; Start then sets
 * the label, wall sprites and tint. SpawnAssignedToys fills the toy list with inactive copies,
 * which pricing, placement and reset work on. A session first draws placements from the toys'
 * looks and then applies them, so the draw can also be made before a block's objects exist.
 */
#include "game/core/BackgroundBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Transform.h"
#include "game/core/CollectionExtension.h"
#include "game/core/GetScreenBorder.h"
#include "game/core/Toy.h"

#include <fmt/format.h>

#include <cmath>

namespace Zentrik {

namespace {
engine::Color Scaled(engine::Color colour, float factor) {
    return {colour.r * factor, colour.g * factor, colour.b * factor, colour.a * factor};
}
}  // namespace

void BackgroundBlock::SetSceneData(SceneData data) {
    ENGINE_ASSERT(data.toyHolder != nullptr);
    ENGINE_ASSERT(data.leftBorder != nullptr);
    ENGINE_ASSERT(data.rightBorder != nullptr);
    ENGINE_ASSERT(data.middleBorder != nullptr);
    ENGINE_ASSERT(data.depthText != nullptr);
    _scene = std::move(data);
}

void BackgroundBlock::Start() {
    // Fetched before SetupSideSprites runs, because the walls take their tint from this renderer's
    // colour.
    _blockSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    SetTextForAdditionalBlocks();
    SetupSideSprites();
}

void BackgroundBlock::SetTextForAdditionalBlocks() {
    _scene.depthText->SetText(fmt::format("{}m\u2014", _scene.depth));
    // Depth 10 leaves remainder 0 and shows the label, 12 leaves 2 and hides it; depth 0 shows it
    // too.
    _scene.depthText->GetGameObject()->SetActive(std::fmod(_scene.depth, 5.0f) == 0.0f);
}

void BackgroundBlock::SetupSideSprites() {
    static const Decorations none;
    const Decorations& decorations = _scene.decorations != nullptr ? *_scene.decorations : none;
    const std::vector<engine::InternedString>& sides = decorations.sideSprites;
    const std::vector<engine::InternedString>& middles = decorations.middleSprites;
    // Each wall keeps its sprite with probability 0.3 and otherwise draws entry 0 or 2, 0.35 each.
    // A list too short for the drawn entry also leaves the sprite alone.
    auto pickWall = [&sides](engine::SpriteRenderer* wall) {
        if (engine::Random::Value() <= 0.3f) return;
        bool first = engine::Random::Value() > 0.5f;
        size_t index = first ? 0 : 2;
        if (index < sides.size()) wall->SetSprite(sides[index]);
    };
    pickWall(_scene.leftBorder);
    pickWall(_scene.rightBorder);
    if (engine::Random::Value() > 0.6f && !middles.empty()) {
        _scene.middleBorder->SetSprite(CollectionExtension::RandomElement(middles));
    }
    engine::Color tile =
        _blockSpriteRenderer != nullptr ? _blockSpriteRenderer->GetColor() : engine::Color::White();
    _scene.middleBorder->SetColor(Scaled(tile, 0.2f));
    _scene.leftBorder->SetColor(Scaled(tile, 0.8f));
    _scene.rightBorder->SetColor(Scaled(tile, 0.8f));
}

void BackgroundBlock::InitPriceAdditionalBlock(int depth) {
    // Whole-number division drops the last digit: 37 gives 30, and depths 0 to 9 give 0.
    int price = depth / 10 * 10;
    for (Toy* toy : _scene.spawnedToysList) {
        toy->SetPrice(price);
        toy->SetDefaultPrice(price);
    }
}

void BackgroundBlock::SpawnAssignedToys() {
    for (const ToyTemplatePtr& toyTemplate : _scene.toysList) {
        engine::GameObject* made = toyTemplate->prefab.Instantiate(_scene.toyHolder);
        if (made == nullptr) continue;
        // Copies are named as the engine names instances, so the special toy is known by its name.
        made->SetName(made->Name() + "(Clone)");
        made->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (Toy* toy = made->GetComponent<Toy>()) _scene.spawnedToysList.push_back(toy);
        made->SetActive(false);
    }
}

void BackgroundBlock::DestroySpawnedToys() {
    for (size_t i = 0; i < _scene.spawnedToysList.size(); ++i) {
        engine::Object::Destroy(_scene.spawnedToysList[i]);
        // Keeps GetChild in range when the holder has fewer children than the list has toys.
        if (i < static_cast<size_t>(_scene.toyHolder->ChildCount())) {
            engine::Object::Destroy(_scene.toyHolder->GetChild(static_cast<int>(i))->GetGameObject());
        }
    }
    // Emptied so that later pricing, reset and placement do not reach destroyed toys.
    _scene.spawnedToysList = {};
}

void BackgroundBlock::ResetAllToys() {
    for (Toy* toy : _scene.spawnedToysList) {
        toy->GetTransform()->SetParent(_scene.toyHolder);
        toy->Reset();
    }
}

void BackgroundBlock::ActivateRandomToys() {
    // One list for every block: a session start walks thousands of blocks without allocating.
    static std::vector<const Toy::Looks*> looks;
    looks.clear();
    // Looks keep the order of the toy list, so a drawn toy index is valid for both.
    for (const Toy* toy : _scene.spawnedToysList) looks.push_back(&toy->KindLooks());
    PlaceToys(DrawToyPlacements(looks, _scene.spawnPoints.size()));
}

std::vector<BackgroundBlock::ToyPlacement> BackgroundBlock::DrawToyPlacements(
    const std::vector<const Toy::Looks*>& looks, size_t pointCount) {
    std::vector<ToyPlacement> placements;
    if (looks.empty() || pointCount == 0) return placements;
    static std::vector<size_t> pool;
    pool.resize(looks.size());
    for (size_t i = 0; i < pool.size(); ++i) pool[i] = i;
    const float border = GetScreenBorder::GetScreenBorderAt(0.0f);
    for (size_t point = 0; point < pointCount; ++point) {
        if (pool.empty()) break;
        // A skipped point takes nothing from the pool, so its toys stay available for later
        // points.
        if (engine::Random::Value() <= 0.5f) continue;
        size_t pick = CollectionExtension::RandomIndex(pool.size());
        const size_t toy = pool[pick];
        // Swap-and-pop removes the picked toy, so none is placed twice: from {0, 1, 2}, picking
        // position 0 leaves {2, 1}.
        pool[pick] = pool.back();
        pool.pop_back();
        placements.push_back({.toy = toy, .point = point, .walk = Toy::DrawPlacement(-border, *looks[toy])});
    }
    return placements;
}

void BackgroundBlock::PlaceToys(const std::vector<ToyPlacement>& placements) {
    for (const ToyPlacement& placement : placements) {
        // Placements may have been drawn from templates before the block was built, and a template
        // that makes no object leaves the toy list shorter, so both indexes are checked.
        if (placement.toy >= _scene.spawnedToysList.size() || placement.point >= _scene.spawnPoints.size())
            continue;
        Toy* toy = _scene.spawnedToysList[placement.toy];
        toy->GetTransform()->SetPosition(_scene.spawnPoints[placement.point]->Position());
        toy->Place(placement.walk);
        // Activated last, so the toy already has its position and walk when it turns active.
        toy->GetGameObject()->SetActive(true);
    }
}

}  // namespace Zentrik
