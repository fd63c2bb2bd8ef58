#pragma once

#include <string>

namespace Orvex {

// Settings asset of the analytics provider (scene data).
struct AnalyticsSettings {
    std::string _tenjinApiKey;          // the attribution SDK's key
    bool _gdprConsentEnabled = false;   // whether consent is asked at all
    bool _forceShowGdprWindow = false;  // show the consent window even where the rules do not apply

    const std::string& TenjinApiKey() const { return _tenjinApiKey; }
    bool GdprConsentEnabled() const { return _gdprConsentEnabled; }
    bool ForceShowGdprWindow() const { return _forceShowGdprWindow; }
};

}  // namespace Orvex
