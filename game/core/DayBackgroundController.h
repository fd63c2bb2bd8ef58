#pragma once

#include "engine/runtime/Component.h"

namespace Orvex {

// The backdrop that turns from day to night as sessions go by.
class DayBackgroundController : public engine::Component {
public:
    // Counts a session and moves the backdrop on when due.
    void ChangeDayState();
};

}  // namespace Orvex
