#include "sdk/Attribution.h"

#include "engine/runtime/Random.h"
#include "sdk/EventLog.h"

#include <fmt/format.h>

namespace sdk {

void Attribution::TrackEvent(const std::string& token) { EventLog::Record("attribution", "event", {{"token", token}}); }

std::string Attribution::DeviceId() {
    static const std::string id = [] {
        engine::Random::Stream stream = engine::Random::CreateStream("attribution_device_id");
        std::string digits;
        for (int word = 0; word < 4; ++word) digits += fmt::format("{:08x}", stream.NextUInt32());
        return digits;
    }();
    return id;
}

}  // namespace sdk
