#pragma once

#include "engine/runtime/Prefab.h"
#include "game/core/DepthBorders.h"
#include "game/core/Toy.h"

#include <memory>

namespace Zentrik {

// A kind of toy as scene data gives it: the builder of its object (which carries a Toy) and what
// the registry needs to know without building one.
struct ToyTemplate {
    engine::Prefab prefab;
    int id = 0;
    DepthBorders depthBorders;
    // The looks the prefab gives its toy: a block kept as data draws its toys' walks from them.
    std::shared_ptr<const Toy::Looks> looks;
};

// Templates are shared by every block that lists them.
using ToyTemplatePtr = std::shared_ptr<const ToyTemplate>;

}  // namespace Zentrik
