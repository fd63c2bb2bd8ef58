#pragma once

#include "engine/runtime/Component.h"

namespace Orvex {

// Connectivity checks; the verdict is shared by the whole game.
class InternetChecker : public engine::Component {
public:
    // The current verdict; true until the first check finishes.
    static bool InternetAvailable();
};

}  // namespace Orvex
