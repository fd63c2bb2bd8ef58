#include "game/core/BlockController.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "game/core/BackgroundBlock.h"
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

void BlockController::Init() {
    ColorTable();
    int count = std::min(_scene.blockEnableStep, static_cast<int>(_scene.blocks.size()));
    for (int i = 0; i < count; ++i) {
        _scene.blocks[static_cast<size_t>(i)]->GetGameObject()->SetActive(true);
        _enabledBlocks.push_back(_scene.blocks[static_cast<size_t>(i)]);
    }
}

void BlockController::CustomUpdate() {
    UpdateVisibility(Core::HasInstance() ? Core::Instance()->Depth() : 0.0f);
}

void BlockController::UpdateVisibility(float currentDepth) {
    depth = currentDepth;
    const int d = static_cast<int>(currentDepth);
    const int s = _scene.blockEnableStep;
    const int n = static_cast<int>(_scene.blocks.size());
    const int from = std::clamp(d - s, 0, n);
    const int to = std::clamp(d + s, 0, n);
    auto near = [currentDepth, s](const BackgroundBlock* block) {
        return std::abs(currentDepth - block->Depth()) <= static_cast<float>(s);
    };
    for (int i = from; i < to; ++i) {
        BackgroundBlock* block = _scene.blocks[static_cast<size_t>(i)];
        // Below a whole depth the first index is more than s away: switching it on would only have
        // the pass below switch it off again, on every step.
        if (block->GetGameObject()->ActiveSelf() || !near(block)) continue;
        block->GetGameObject()->SetActive(true);
        _enabledBlocks.push_back(block);
    }
    // Entry 0 is never examined: it is the first block switched on (block 0, unless blocks were
    // appended before Init), and it stays on. Swap-and-pop would move another block to position 0,
    // so entries are erased in place; the tail behind them is only the window's few blocks.
    for (size_t i = _enabledBlocks.size(); i-- > 1;) {
        BackgroundBlock* block = _enabledBlocks[i];
        if (near(block)) continue;
        block->GetGameObject()->SetActive(false);
        _enabledBlocks.erase(_enabledBlocks.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BlockController::InstantiateAdditionalBlocks(int amount) {
    if (_scene.blocks.empty()) {
        engine::Log::Error("BlockController: no first block to append below; scene data must give one", this);
        return;
    }
    BackgroundBlock* last = _scene.blocks.back();
    float y = last->GetTransform()->Position().y;
    if (amount <= 0) return;
    int index = static_cast<int>(last->Depth()) + 1;
    _scene.blocks.reserve(_scene.blocks.size() + static_cast<size_t>(amount));
    for (int i = 0; i < amount; ++i) {
        engine::GameObject* made = _scene.blockPrefab.Instantiate(GetTransform());
        BackgroundBlock* block = made != nullptr ? made->GetComponent<BackgroundBlock>() : nullptr;
        if (block == nullptr) {
            engine::Log::Error(
                "BlockController: the block template makes no BackgroundBlock; no blocks appended", this);
            if (made != nullptr) engine::Object::Destroy(made);
            return;
        }
        block->IsAdditionalBlock = true;
        y -= kBlockHeight;
        made->GetTransform()->SetPosition({0.0f, y, 0.0f});
        block->SetDepth(static_cast<float>(index));
        block->DestroySpawnedToys();
        block->SetToysList(index >= 1000 ? _scene.toyController->GetRandomToyList()
                                         : _scene.toyController->GetToysWithDepth(index));
        block->SpawnAssignedToys();
        block->SetTextForAdditionalBlocks();
        made->SetActive(false);
        block->InitPriceAdditionalBlock(index);
        _scene.blocks.push_back(block);
        _enabledBlocks.push_back(block);
        if (auto* tile = made->GetComponent<engine::SpriteRenderer>())
            tile->SetColor(ColorTable().ColorAt(index));
        ++index;
    }
}

}  // namespace Zentrik
