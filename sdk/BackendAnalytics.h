#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

// The app back end's analytics: events with typed parameters (text, whole number or decimal, as the
// vendor's API takes them) and user properties, recorded under the sink "backend" (user properties as
// the event "set_user_property" with "name" and "value").
class BackendAnalytics {
public:
    struct Parameter {
        Parameter(std::string name, std::string value) : name(std::move(name)), value(std::move(value)) {}
        Parameter(std::string name, const char* value) : name(std::move(name)), value(std::string(value)) {}
        template <std::integral Integer>
        Parameter(std::string name, Integer value)
            : name(std::move(name)), value(static_cast<std::int64_t>(value)) {}
        Parameter(std::string name, double value) : name(std::move(name)), value(value) {}

        std::string name;
        std::variant<std::string, std::int64_t, double> value;  // recorded as a JSON text or number
    };

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);
    // While off, events and properties are dropped. On by default.
    static void SetAnalyticsCollectionEnabled(bool enabled);
    static bool AnalyticsCollectionEnabled();
};

}  // namespace sdk
