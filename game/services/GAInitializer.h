#pragma once

#include "engine/runtime/Component.h"

namespace Orvex {

// Starts the game-analytics SDK on its first frame and keeps its object across scene changes.
class GAInitializer : public engine::Component {
public:
    void Start() override;
};

}  // namespace Orvex
