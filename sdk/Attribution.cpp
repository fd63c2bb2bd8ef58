/*
 * Records attribution events and ad revenue in the event log while an atomic switch is on, and
 * hands out two generated identifiers. Each identifier is drawn from its own named random stream
 * on first request and then kept in a function-local static; the switch does not affect them.
 */
#include "sdk/Attribution.h"

#include "engine/runtime/Random.h"
#include "sdk/EventLog.h"
#include "sdk/SdkHost.h"

#include <fmt/format.h>

#include <atomic>

namespace sdk {

namespace {

std::atomic<bool> trackingEnabled{true};

}  // namespace

void Attribution::SetEnabled(bool enabled) {
    trackingEnabled.store(enabled);
}

bool Attribution::Enabled() {
    return trackingEnabled.load();
}

void Attribution::TrackEvent(const std::string& token) {
    if (Enabled()) EventLog::Record("attribution", "event", {{"token", token}});
}

void Attribution::TrackAdRevenue(const AdRevenue& adRevenue) {
    if (!Enabled()) return;
    EventLog::Record("attribution", "ad_revenue",
                     {{"source", adRevenue.source},
                      {"revenue", adRevenue.revenue},
                      {"currency", adRevenue.currency},
                      {"network", adRevenue.adRevenueNetwork},
                      {"unit", adRevenue.adRevenueUnit},
                      {"placement", adRevenue.adRevenuePlacement}});
}

std::string Attribution::DeviceId() {
    static const std::string id = [] {
        engine::Random::Stream stream = engine::Random::CreateStream("attribution_device_id");
        std::string digits;
        // Zero padding keeps each word at eight digits (0x1f becomes 0000001f), so four words make
        // 32.
        for (int word = 0; word < 4; ++word) digits += fmt::format("{:08x}", stream.NextUInt32());
        return digits;
    }();
    return id;
}

void Attribution::RequestAdvertisingId(std::function<void(const std::string&)> onId) {
    static const std::string id = [] {
        engine::Random::Stream stream = engine::Random::CreateStream("attribution_advertising_id");
        const uint32_t a = stream.NextUInt32();
        const uint32_t b = stream.NextUInt32();
        const uint32_t c = stream.NextUInt32();
        const uint32_t d = stream.NextUInt32();
        // Splitting b and c into halves gives the 8-4-4-4-12 grouping: b = 0x12345678 prints as
        // 1234-5678, and the last group is c's low half followed by d.
        return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:04x}{:08x}", a, b >> 16, b & 0xffff, c >> 16, c & 0xffff, d);
    }();
    SdkHost::After(0.0f, [onId = std::move(onId)] { onId(id); });
}

}  // namespace sdk
