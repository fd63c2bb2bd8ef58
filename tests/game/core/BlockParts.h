#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "game/core/BackgroundBlock.h"

namespace Zentrik::test {

// The parts a block's scene data must name, made under `block`: the three walls, the depth label
// and the toy holder. Spawn points, toys and decorations are left to the caller.
inline BackgroundBlock::SceneData BlockParts(engine::GameObject* block) {
    auto wall = [block](const char* name) {
        return engine::GameObject::Create(name, block->GetTransform())
            ->AddComponent<engine::SpriteRenderer>();
    };
    BackgroundBlock::SceneData data;
    data.leftBorder = wall("Left");
    data.rightBorder = wall("Right");
    data.middleBorder = wall("Middle");
    data.depthText =
        engine::GameObject::Create("Label", block->GetTransform())->AddComponent<engine::TextMesh>();
    data.toyHolder = engine::GameObject::Create("ToyHolder", block->GetTransform())->GetTransform();
    return data;
}

}  // namespace Zentrik::test
