#pragma once

#include <string>

namespace Zentrik {

// The sprites of the claw's three parts for one look.
struct ClawSkin {
    std::string RightClaw;
    std::string LeftClaw;
    std::string CenterClaw;
};

}  // namespace Zentrik
