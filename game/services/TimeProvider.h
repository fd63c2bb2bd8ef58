#pragma once

#include "engine/runtime/Component.h"

namespace Orvex {

// Local and network time for the game; reports how long start-up took.
class TimeProvider : public engine::Component {
public:
    // The main screen is up: the start-up duration is reported once.
    void AfterGameInitialization();
};

}  // namespace Orvex
