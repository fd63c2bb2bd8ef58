#pragma once

#include "game/services/PayloadValue.h"

#include <optional>
#include <string>

namespace Orvex {

// An analytics event held back until it can be sent. Keeps its own copy of the parameters, so a
// caller reusing its set does not change it.
struct PendingEventData {
    std::string Name;
    std::optional<Orvex::Payload> Payload;

    PendingEventData(std::string name, const Orvex::Payload* payload)
        : Name(std::move(name)),
          Payload(payload != nullptr ? std::optional<Orvex::Payload>(*payload) : std::nullopt) {}
};

}  // namespace Orvex
