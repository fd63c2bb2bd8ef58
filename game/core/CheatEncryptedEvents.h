#pragma once

#include "game/core/CheatZone.h"

#include <string>
#include <vector>

namespace Zentrik {

// The event zone: with "activate_event_zone" "1", a 5 s hold passes each name of the remote
// "encrypted_events" (";"-separated, empty parts kept) unchanged to the attribution hook.
class CheatEncryptedEvents : public CheatZone {
public:
    void ShowDebuggerWindow() override;
    // The names sent at the last trigger.
    const std::vector<std::string>& ParsedEncypted() const { return parsedEncypted; }

private:
    std::vector<std::string> parsedEncypted;
};

}  // namespace Zentrik
