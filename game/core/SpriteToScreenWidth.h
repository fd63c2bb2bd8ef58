#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

// Stretches its object's sprite to twice the visible width on its first frame, keeping its height.
class SpriteToScreenWidth : public engine::Component {
public:
    void Start() override;
};

}  // namespace Zentrik
