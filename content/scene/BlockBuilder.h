#pragma once

#include "content/scene/SceneAssets.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/ToyTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Transform;
}

namespace Zentrik {
class GameColors;
}  // namespace Zentrik

namespace content {

// One block of the shaft: tile, walls, a decoration, the depth label, a toy holder and spawn
// points. Used for the scene's first stretch and as the template of the blocks appended below it.
class BlockBuilder {
public:
    explicit BlockBuilder(const SceneAssets& assets);

    // A block named "Block_<depth>" under `parent` (null: the active scene), at its depth's height.
    Zentrik::BackgroundBlock* Build(engine::Transform* parent, int depth, engine::InternedString middleSprite,
                                    std::vector<Zentrik::ToyTemplatePtr> toys) const;
    float FieldWidth() const { return _fieldWidth; }
    int SpawnPointCount() const { return _spawnPoints; }
    const std::vector<engine::InternedString>& MiddleSprites() const { return _decorations->middleSprites; }
    // The depth colour table the tiles are tinted from.
    const std::shared_ptr<Zentrik::GameColors>& Colours() const { return _colours; }

private:
    float _fieldWidth;
    int _spawnPoints;
    float _spawnMargin;
    engine::Color _depthLabelColour;
    // From the block's top-left corner, clear of the wall, in world units.
    engine::Vector2 _depthLabelPosition;
    float _depthLabelCharacterSize;
    std::shared_ptr<const Zentrik::BackgroundBlock::Decorations> _decorations;
    engine::InternedString _tileSprite = "block_tile";
    std::shared_ptr<Zentrik::GameColors> _colours;
};

}  // namespace content
