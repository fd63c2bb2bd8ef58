#pragma once

#include "engine/runtime/InternedString.h"
#include "engine/runtime/Math.h"

#include <string>

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace content {

// A new object named `name` under `parent` at `local`, drawing `sprite` at sorting order `order`.
engine::SpriteRenderer* SpritePiece(std::string name, engine::Transform* parent,
                                    engine::InternedString sprite, engine::Vector3 local, int order);

}  // namespace content
