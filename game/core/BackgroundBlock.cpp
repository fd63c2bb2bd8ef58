#include "game/core/BackgroundBlock.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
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
    _decorations =
        data.decorations != nullptr ? std::move(data.decorations) : std::make_shared<const Decorations>();
    _toysList = std::move(data.toysList);
    _spawnedToysList = std::move(data.spawnedToysList);
    _spawnPoints = std::move(data.spawnPoints);
    _toyHolder = data.toyHolder;
    _leftBorder = data.leftBorder;
    _rightBorder = data.rightBorder;
    _middleBorder = data.middleBorder;
    _depthText = data.depthText;
    _depth = data.depth;
}

void BackgroundBlock::Start() {
    _blockSpriteRenderer = GetComponent<engine::SpriteRenderer>();
    SetTextForAdditionalBlocks();
    SetupSideSprites();
}

void BackgroundBlock::SetTextForAdditionalBlocks() {
    if (_depthText == nullptr) return;
    _depthText->SetText(fmt::format("{}m\u2014", _depth));
    _depthText->GetGameObject()->SetActive(std::fmod(_depth, 5.0f) == 0.0f);
}

void BackgroundBlock::SetupSideSprites() {
    const std::vector<engine::InternedString>& sides = _decorations->sideSprites;
    const std::vector<engine::InternedString>& middles = _decorations->middleSprites;
    auto pickWall = [&sides](engine::SpriteRenderer* wall) {
        if (engine::Random::Value() <= 0.3f) return;
        bool first = engine::Random::Value() > 0.5f;
        size_t index = first ? 0 : 2;
        if (wall != nullptr && index < sides.size()) wall->SetSprite(sides[index]);
    };
    pickWall(_leftBorder);
    pickWall(_rightBorder);
    if (engine::Random::Value() > 0.6f && _middleBorder != nullptr && !middles.empty()) {
        _middleBorder->SetSprite(CollectionExtension::RandomElement(middles));
    }
    engine::Color tile =
        _blockSpriteRenderer != nullptr ? _blockSpriteRenderer->GetColor() : engine::Color::White();
    if (_middleBorder != nullptr) _middleBorder->SetColor(Scaled(tile, 0.2f));
    if (_leftBorder != nullptr) _leftBorder->SetColor(Scaled(tile, 0.8f));
    if (_rightBorder != nullptr) _rightBorder->SetColor(Scaled(tile, 0.8f));
}

void BackgroundBlock::InitPriceAdditionalBlock(int depth) {
    int price = depth / 10 * 10;
    for (Toy* toy : _spawnedToysList) {
        toy->SetPrice(price);
        toy->SetDefaultPrice(price);
    }
}

void BackgroundBlock::SpawnAssignedToys() {
    for (const ToyTemplatePtr& toyTemplate : _toysList) {
        engine::GameObject* made = toyTemplate->prefab.Instantiate(_toyHolder);
        if (made == nullptr) continue;
        // Copies are named as the engine names instances, so the special toy is known by its name.
        made->SetName(made->Name() + "(Clone)");
        made->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (Toy* toy = made->GetComponent<Toy>()) _spawnedToysList.push_back(toy);
        made->SetActive(false);
    }
}

void BackgroundBlock::DestroySpawnedToys() {
    for (size_t i = 0; i < _spawnedToysList.size(); ++i) {
        engine::Object::Destroy(_spawnedToysList[i]);
        if (_toyHolder != nullptr && i < static_cast<size_t>(_toyHolder->ChildCount())) {
            engine::Object::Destroy(_toyHolder->GetChild(static_cast<int>(i))->GetGameObject());
        }
    }
    _spawnedToysList = {};
}

void BackgroundBlock::ResetAllToys() {
    for (Toy* toy : _spawnedToysList) {
        toy->GetTransform()->SetParent(_toyHolder);
        toy->Reset();
    }
}

void BackgroundBlock::ActivateRandomToys() {
    if (_spawnedToysList.empty() || _spawnPoints.empty()) return;
    // One pool for every block: a session start walks thousands of blocks without allocating.
    static std::vector<Toy*> pool;
    pool.assign(_spawnedToysList.begin(), _spawnedToysList.end());
    const float border = GetScreenBorder::GetScreenBorderAt(0.0f);
    for (engine::Transform* point : _spawnPoints) {
        if (pool.empty()) break;
        if (engine::Random::Value() <= 0.5f) continue;
        size_t pick = CollectionExtension::RandomIndex(pool.size());
        Toy* toy = pool[pick];
        pool[pick] = pool.back();
        pool.pop_back();
        toy->GetTransform()->SetPosition(point->Position());
        toy->InitToy(-border);
        toy->GetGameObject()->SetActive(true);
    }
}

}  // namespace Zentrik
