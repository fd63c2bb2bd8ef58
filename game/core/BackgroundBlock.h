#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/InternedString.h"
#include "game/core/Toy.h"
#include "game/core/ToyTemplate.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
class TextMesh;
class Transform;
}  // namespace engine

namespace Zentrik {

// One metre of the shaft: a tinted tile with decorated walls, a depth label every 5 m, and the toys
// that live in it with the points where they may appear in a session.
class BackgroundBlock : public engine::Component {
public:
    // The sprites a block picks its decorations from; one set shared by every block.
    struct Decorations {
        std::vector<engine::InternedString> middleSprites;
        std::vector<engine::InternedString> sideSprites;  // entries 0 and 2 are used
    };
    // References into the block's own object tree, and its decorations.
    struct SceneData {
        std::shared_ptr<const Decorations> decorations;  // may be null: the walls keep their sprites
        std::vector<ToyTemplatePtr> toysList;
        std::vector<Toy*> spawnedToysList;  // toys already under toyHolder
        std::vector<engine::Transform*> spawnPoints;
        engine::Transform* toyHolder = nullptr;
        engine::SpriteRenderer* leftBorder = nullptr;
        engine::SpriteRenderer* rightBorder = nullptr;
        engine::SpriteRenderer* middleBorder = nullptr;
        engine::TextMesh* depthText = nullptr;
        float depth = 0.0f;
    };
    // The toy holder, the three walls and the depth label must be set.
    void SetSceneData(SceneData data);

    // True for blocks appended below the scene's first stretch.
    bool IsAdditionalBlock = false;

    // Depth in blocks (metres); the index in the controller's list.
    float Depth() const { return _scene.depth; }
    void SetDepth(float depth) { _scene.depth = depth; }
    void SetEditorDepth(float depth) { _scene.depth = depth; }
    const std::vector<ToyTemplatePtr>& ToysList() const { return _scene.toysList; }
    void SetToysList(std::vector<ToyTemplatePtr> toys) { _scene.toysList = std::move(toys); }
    // The toys that live in this block; valid while the block lives.
    const std::vector<Toy*>& SpawnedToys() const { return _scene.spawnedToysList; }
    const std::vector<engine::Transform*>& SpawnPoints() const { return _scene.spawnPoints; }
    engine::Transform* ToyHolder() const { return _scene.toyHolder; }
    engine::TextMesh* DepthText() const { return _scene.depthText; }
    engine::SpriteRenderer* LeftBorder() const { return _scene.leftBorder; }
    engine::SpriteRenderer* RightBorder() const { return _scene.rightBorder; }
    engine::SpriteRenderer* MiddleBorder() const { return _scene.middleBorder; }

    // The depth label: "<depth>m—", shown only every 5 m.
    void SetTextForAdditionalBlocks();
    // Every toy of the block is worth the depth rounded down to a multiple of 10.
    void InitPriceAdditionalBlock(int depth);
    // One hidden toy under the holder per template of ToysList.
    void SpawnAssignedToys();
    // Destroys the toys the block template came with.
    void DestroySpawnedToys();
    // Every toy back under the holder, reset and hidden.
    void ResetAllToys();
    // Places this session's toys: each spawn point takes a random unplaced toy with probability 1/2.
    void ActivateRandomToys();

    // One toy of a session: which of the block's toys stands at which spawn point, and its walk.
    struct ToyPlacement {
        size_t toy = 0;
        size_t point = 0;
        Toy::Placement walk;
    };
    // The draws of ActivateRandomToys for a block whose toys have `looks` (one entry per toy, in
    // order) and `pointCount` spawn points; a block kept as data draws the same as a built one.
    static std::vector<ToyPlacement> DrawToyPlacements(const std::vector<const Toy::Looks*>& looks,
                                                       size_t pointCount);
    // Puts the drawn toys at their points and sets them walking.
    void PlaceToys(const std::vector<ToyPlacement>& placements);

    // First frame: the tile, the label and the wall decorations.
    void Start() override;

private:
    void SetupSideSprites();

    SceneData _scene;
    engine::SpriteRenderer* _blockSpriteRenderer = nullptr;
};

}  // namespace Zentrik
