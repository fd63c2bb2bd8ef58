#pragma once

#include <string>
#include <vector>

namespace sdk {

// The app back end's analytics: events with text parameters and user properties, recorded under the
// sink "backend" (user properties as the event "set_user_property" with "name" and "value").
class BackendAnalytics {
public:
    struct Parameter {
        std::string name;
        std::string value;
    };

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // While off, events and properties are dropped. On by default.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
};

}  // namespace sdk
