#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Prefab.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/ToyTemplate.h"

#include <memory>
#include <vector>

namespace Zentrik {

class GameColors;
class ToyController;

// The shaft: every block, index = depth. Only the blocks within `_blockEnableStep` of the claw's
// depth are active; the visibility pass moves that window as the claw goes down and up. A block
// appended below the scene's first stretch stays a plain record until the window first reaches
// it: a deep shaft holds ten thousand blocks, and only the few near the claw need objects. Once
// built, a block stays built (switched off when the window leaves it).
class BlockController : public engine::Component {
public:
    // World units between two blocks, the height of one block: the one value the shaft's art, its
    // builder and the depth count share.
    static constexpr float kBlockHeight = 3.42f;

    struct SceneData {
        std::vector<BackgroundBlock*> blocks;           // the scene's first stretch, index = depth
        engine::Prefab blockPrefab;                     // builds an object carrying a BackgroundBlock
        std::shared_ptr<const GameColors> colorConfig;  // may be null: made on first use
        ToyController* toyController = nullptr;
        int blockEnableStep = 0;      // blocks on each side of the claw's depth kept active
        int spawnPointsPerBlock = 0;  // the spawn points the block template makes
    };
    // The block template and the toy controller must be set, and the step be at least 1.
    void SetSceneData(SceneData data);

    // The blocks of the shaft, built or not.
    size_t BlockCount() const { return _blocks.size(); }
    // The block at `depth` (< BlockCount()), built now if it was still a record; null only when the
    // block template makes no block (logged). Valid while the scene lives.
    BackgroundBlock* Block(size_t depth);
    // The block at `depth` if it is built, else null.
    BackgroundBlock* BuiltBlock(size_t depth) const { return _blocks[depth].block; }
    // World y of the block at `depth` (< BlockCount()), built or not.
    float BlockY(size_t depth) const;
    // Depths of the blocks switched on and not yet off, the first one kept for good; may hold a
    // depth twice, and blocks appended since the last pass.
    const std::vector<size_t>& EnabledBlocks() const { return _enabledBlocks; }
    int BlockEnableStep() const { return _scene.blockEnableStep; }
    // The depth the last visibility pass used.
    float depth = 0.0f;

    // Activates blocks 0 to step - 1.
    void Init();
    // The visibility pass, every physics step: blocks near Core::Depth() on, far ones off.
    void CustomUpdate();
    // The pass for a given depth (CustomUpdate passes Core::Depth()).
    void UpdateVisibility(float currentDepth);
    // Appends `amount` blocks below the last one, each with its toys and its depth's colour.
    void InstantiateAdditionalBlocks(int amount);
    // A session's start: every block places its toys (a record keeps what it drew until it is built).
    void ActivateRandomToys();
    // A session's end: every block's toys back under their holders, hidden.
    void ResetAllToys();

    // The depth colour table (made by CreateColors when scene data gave none).
    const GameColors& ColorTable();

private:
    // One block of the shaft; `block` is null until it is built.
    struct Record {
        float depth = 0.0f;
        float y = 0.0f;
        std::vector<ToyTemplatePtr> toys;
        std::vector<BackgroundBlock::ToyPlacement> placements;  // this session's, drawn while a record
        bool toysReset = false;  // a reset ran while a record: the built toys take its looks first
        BackgroundBlock* block = nullptr;
    };

    float DepthOf(const Record& record) const;
    BackgroundBlock* Build(Record& record);
    void KeepShaftOrder(size_t depth);

    SceneData _scene;
    std::vector<Record> _blocks;
    std::vector<size_t> _enabledBlocks;
};

}  // namespace Zentrik
