#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

#include <string>

namespace Orvex {

// Remote configuration: every tunable value is a string read by key, from the fetched values when
// there are any, else from the built-in defaults.
class BaseRemoteConfigProvider : public engine::Component {
public:
    // The value of `key`.
    std::string GetParameter(const std::string& key);
    // True once the fetch has finished (at once for the base provider).
    bool FetchCompleted() const { return _fetchCompleted; }
    // Fired when the fetch has finished.
    engine::Event<> FetchComplete;

protected:
    bool _fetchCompleted = false;
};

}  // namespace Orvex
