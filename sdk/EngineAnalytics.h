#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace sdk {

// The engine's own analytics service, recorded under the sink "engine". Its switches are recorded
// as the event "settings" whenever one changes.
class EngineAnalytics {
public:
    // `parameters` is a JSON object or null. Dropped while the service is disabled.
    static void CustomEvent(const std::string& name, const nlohmann::json& parameters = nullptr);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    static void SetDeviceStatsEnabled(bool enabled);
    static void SetInitializeOnStartup(bool enabled);
    static void SetLimitUserTracking(bool limited);
    static void SetPerformanceReportingEnabled(bool enabled);
    // Finishes a start-up initialisation that was held back.
    static void ResumeInitialization();
};

}  // namespace sdk
