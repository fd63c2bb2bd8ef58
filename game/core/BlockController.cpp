#include "game/core/BlockController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "game/core/Core.h"
#include "game/core/GameColors.h"
#include "game/core/ToyController.h"

#include <algorithm>
#include <cmath>

namespace Zentrik {

void BlockController::SetSceneData(SceneData data) {
    ENGINE_ASSERT(static_cast<bool>(data.blockPrefab));
    ENGINE_ASSERT(data.toyController != nullptr);
    ENGINE_ASSERT(data.blockEnableStep > 0);
    _scene = std::move(data);
    _blocks.clear();
    _blocks.reserve(_scene.blocks.size());
    for (BackgroundBlock* block : _scene.blocks) {
        _blocks.push_back({.depth = block->Depth(),
                           .y = block->GetTransform()->Position().y,
                           .toys = {},
                           .placements = {},
                           .toysReset = false,
                           .block = block});
    }
}

const GameColors& BlockController::ColorTable() {
    // The upgrades append blocks before Init runs, so the table is made on first use.
    if (_scene.colorConfig == nullptr || _scene.colorConfig->Colors.empty()) {
        auto colours = std::make_shared<GameColors>();
        colours->CreateColors();
        _scene.colorConfig = std::move(colours);
    }
    return *_scene.colorConfig;
}

BackgroundBlock* BlockController::Block(size_t depth) {
    Record& record = _blocks[depth];
    return record.block != nullptr ? record.block : Build(record);
}

float BlockController::BlockY(size_t depth) const {
    const Record& record = _blocks[depth];
    return record.block != nullptr ? record.block->GetTransform()->Position().y : record.y;
}

float BlockController::DepthOf(const Record& record) const {
    return record.block != nullptr ? record.block->Depth() : record.depth;
}

void BlockController::Init() {
    ColorTable();
    int count = std::min(_scene.blockEnableStep, static_cast<int>(_blocks.size()));
    for (int i = 0; i < count; ++i) {
        BackgroundBlock* block = Block(static_cast<size_t>(i));
        if (block == nullptr) continue;
        block->GetGameObject()->SetActive(true);
        _enabledBlocks.push_back(static_cast<size_t>(i));
    }
}

void BlockController::CustomUpdate() {
    UpdateVisibility(Core::HasInstance() ? Core::Instance()->Depth() : 0.0f);
}

void BlockController::UpdateVisibility(float currentDepth) {
    depth = currentDepth;
    const int d = static_cast<int>(currentDepth);
    const int s = _scene.blockEnableStep;
    const int n = static_cast<int>(_blocks.size());
    const int from = std::clamp(d - s, 0, n);
    const int to = std::clamp(d + s, 0, n);
    auto near = [this, currentDepth, s](const Record& record) {
        return std::abs(currentDepth - DepthOf(record)) <= static_cast<float>(s);
    };
    for (int i = from; i < to; ++i) {
        Record& record = _blocks[static_cast<size_t>(i)];
        // Below a whole depth the first index is more than s away: switching it on would only have
        // the pass below switch it off again, on every step.
        if ((record.block != nullptr && record.block->GetGameObject()->ActiveSelf()) || !near(record))
            continue;
        BackgroundBlock* block = Block(static_cast<size_t>(i));
        if (block == nullptr) continue;
        block->GetGameObject()->SetActive(true);
        _enabledBlocks.push_back(static_cast<size_t>(i));
    }
    // Entry 0 is never examined: it is the first block switched on (block 0, unless blocks were
    // appended before Init), and it stays on. Swap-and-pop would move another block to position 0,
    // so entries are erased in place; the tail behind them is only the window's few blocks.
    for (size_t i = _enabledBlocks.size(); i-- > 1;) {
        const Record& record = _blocks[_enabledBlocks[i]];
        if (near(record)) continue;
        if (record.block != nullptr) record.block->GetGameObject()->SetActive(false);
        _enabledBlocks.erase(_enabledBlocks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BlockController::InstantiateAdditionalBlocks(int amount) {
    if (_blocks.empty()) {
        engine::Log::Error("BlockController: no first block to append below; scene data must give one", this);
        return;
    }
    float y = BlockY(_blocks.size() - 1);
    if (amount <= 0) return;
    int index = static_cast<int>(DepthOf(_blocks.back())) + 1;
    _blocks.reserve(_blocks.size() + static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        y -= kBlockHeight;
        // Drawn now, in the order the blocks are appended: the draws must not wait for the build.
        std::vector<ToyTemplatePtr> toys = index >= 1000 ? _scene.toyController->GetRandomToyList()
                                                         : _scene.toyController->GetToysWithDepth(index);
        _enabledBlocks.push_back(_blocks.size());
        _blocks.push_back({.depth = static_cast<float>(index),
                           .y = y,
                           .toys = std::move(toys),
                           .placements = {},
                           .toysReset = false,
                           .block = nullptr});
        ++index;
    }
}

BackgroundBlock* BlockController::Build(Record& record) {
    engine::GameObject* made = _scene.blockPrefab.Instantiate(GetTransform());
    BackgroundBlock* block = made != nullptr ? made->GetComponent<BackgroundBlock>() : nullptr;
    if (block == nullptr) {
        engine::Log::Error(
            "BlockController: the block template makes no BackgroundBlock; the block stays empty", this);
        if (made != nullptr) engine::Object::Destroy(made);
        return nullptr;
    }
    ENGINE_ASSERT(block->SpawnPoints().size() == static_cast<size_t>(_scene.spawnPointsPerBlock));
    const int index = static_cast<int>(record.depth);
    block->IsAdditionalBlock = true;
    made->GetTransform()->SetPosition({0.0f, record.y, 0.0f});
    block->SetDepth(record.depth);
    block->DestroySpawnedToys();
    block->SetToysList(record.toys);
    block->SpawnAssignedToys();
    block->SetTextForAdditionalBlocks();
    made->SetActive(false);
    block->InitPriceAdditionalBlock(index);
    if (auto* tile = made->GetComponent<engine::SpriteRenderer>())
        tile->SetColor(ColorTable().ColorAt(index));
    if (record.toysReset) block->ResetAllToys();
    block->PlaceToys(record.placements);
    record.placements = {};
    record.block = block;
    KeepShaftOrder(static_cast<size_t>(&record - _blocks.data()));
    return block;
}

void BlockController::KeepShaftOrder(size_t depth) {
    // Blocks are built as the window meets them, not top to bottom; under the controller they stay
    // in shaft order, as the drawing and the scene dump list them. The nearest built neighbour is
    // almost always the next block up or down.
    engine::Transform* built = _blocks[depth].block->GetTransform();
    for (size_t step = 1; step <= _blocks.size(); ++step) {
        if (step <= depth) {
            if (const BackgroundBlock* above = _blocks[depth - step].block) {
                const int index = above->GetTransform()->GetSiblingIndex() + 1;
                if (built->GetSiblingIndex() != index) built->SetSiblingIndex(index);
                return;
            }
        }
        if (depth + step < _blocks.size()) {
            if (const BackgroundBlock* below = _blocks[depth + step].block) {
                built->SetSiblingIndex(below->GetTransform()->GetSiblingIndex());
                return;
            }
        }
    }
}

void BlockController::ActivateRandomToys() {
    // One list for every record: a session start walks thousands of them without allocating.
    static std::vector<const Toy::Looks*> looks;
    for (Record& record : _blocks) {
        if (record.block != nullptr) {
            record.block->ActivateRandomToys();
            continue;
        }
        looks.clear();
        for (const ToyTemplatePtr& toy : record.toys) looks.push_back(toy->looks.get());
        record.placements =
            BackgroundBlock::DrawToyPlacements(looks, static_cast<size_t>(_scene.spawnPointsPerBlock));
    }
}

void BlockController::ResetAllToys() {
    for (Record& record : _blocks) {
        if (record.block != nullptr) {
            record.block->ResetAllToys();
        } else {
            record.placements.clear();
            record.toysReset = true;
        }
    }
}

}  // namespace Zentrik
