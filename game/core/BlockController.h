#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Prefab.h"

#include <memory>
#include <vector>

namespace Zentrik {

class BackgroundBlock;
class GameColors;
class ToyController;

// The shaft: every block, index = depth. Only the blocks within `_blockEnableStep` of the claw's
// depth are active; the visibility pass moves that window as the claw goes down and up.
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
        int blockEnableStep = 0;  // blocks on each side of the claw's depth kept active
    };
    // The block template and the toy controller must be set, and the step be at least 1.
    void SetSceneData(SceneData data);

    // Every block, index = depth; valid while the scene lives.
    const std::vector<BackgroundBlock*>& Blocks() const { return _scene.blocks; }
    // Blocks switched on and not yet off, the first one kept for good; may hold a block twice.
    const std::vector<BackgroundBlock*>& EnabledBlocks() const { return _enabledBlocks; }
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

    // The depth colour table (made by CreateColors when scene data gave none).
    const GameColors& ColorTable();

private:
    SceneData _scene;
    std::vector<BackgroundBlock*> _enabledBlocks;
};

}  // namespace Zentrik
