#pragma once

#include "engine/runtime/Component.h"

#include <any>
#include <map>
#include <string>

namespace Orvex {

// The game's analytics events, held while offline and sent when the internet is back.
class AnalyticsProvider : public engine::Component {
public:
    using Payload = std::map<std::string, std::any>;

    // `payload` may be null.
    void SendEvent(const std::string& name, const Payload* payload = nullptr);
    // One parameter; a null value or an empty key sends the event without parameters.
    void SendEvent(const std::string& name, const std::string& payloadKey, const std::any& payloadValue);
    // Attribution hook.
    void SendEventToTenjin(const std::string& eventName);
};

}  // namespace Orvex
