#pragma once

#include "game/core/CheatZone.h"

#include <cstdint>

namespace Zentrik {

// The cheat zone: with "activate_cheat_zone" "1", a 5 s hold opens the mediation debugging screen
// (when "debug_max" is "1") and adds a tenth of the largest 64-bit amount of coins.
class Cheat_Button : public CheatZone {
public:
    static constexpr int64_t kCheatMoney = 922337203685477580;

    void ShowDebuggerWindow() override;
    // Adds kCheatMoney coins (the balance saturates).
    void AddChetMoney();
};

}  // namespace Zentrik
