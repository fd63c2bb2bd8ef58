/*
 * Turns analytics calls into event-log records under one sink; while the atomic collection switch
 * is off, they are dropped before any JSON is built.
 */
#include "sdk/BackendAnalytics.h"

#include "sdk/EventLog.h"

#include <atomic>

namespace sdk {
namespace {

constexpr const char* kSink = "backend";
std::atomic<bool> collectionEnabled{true};

}  // namespace

void BackendAnalytics::LogEvent(const std::string& name) {
    LogEvent(name, {});
}

void BackendAnalytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!collectionEnabled.load()) return;
    // Starting from an object makes an event without parameters record {} rather than null.
    nlohmann::json params = nlohmann::json::object();
    for (const Parameter& parameter : parameters) {
        // The held type decides the JSON type, so the integer 7 stays a number; a repeated name
        // keeps its last value.
        std::visit([&](const auto& value) { params[parameter.name] = value; }, parameter.value);
    }
    EventLog::Record(kSink, name, params);
}

void BackendAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collectionEnabled.load()) return;
    EventLog::Record(kSink, "set_user_property", {{"name", name}, {"value", value}});
}

void BackendAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled.store(enabled);
}

bool BackendAnalytics::AnalyticsCollectionEnabled() {
    return collectionEnabled.load();
}

}  // namespace sdk
