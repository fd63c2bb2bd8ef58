#pragma once

#include "game/core/ToyTemplate.h"

#include <string>

namespace content {

// The template of one toy kind: a prefab that builds the toy's object (sprite, shadow, trigger
// collider, kinematic body and the hinge that hangs it on the claw), plus its id and depths.
class ToyBuilder {
public:
    struct Kind {
        int id = 0;
        std::string name;
        std::string sprite;
        int price = 1;
        Zentrik::DepthBorders depths;
    };
    static Zentrik::ToyTemplatePtr Template(const Kind& kind);
};

}  // namespace content
