#pragma once

#include "engine/runtime/Prefab.h"
#include "game/core/DepthBorders.h"

#include <memory>

namespace Zentrik {

// A kind of toy as scene data gives it: the builder of its object (which carries a Toy) and what
// the registry needs to know without building one.
struct ToyTemplate {
    engine::Prefab prefab;
    int id = 0;
    DepthBorders depthBorders;
};

// Templates are shared by every block that lists them.
using ToyTemplatePtr = std::shared_ptr<const ToyTemplate>;

}  // namespace Zentrik
