#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "game/services/AnalyticsSettings.h"
#include "game/services/PayloadValue.h"
#include "game/services/PendingEventData.h"

#include <stack>
#include <string>

namespace Orvex {

// The single entry point for game events. Holds an event back while there is no internet or while
// the app back end has not started, else forwards it to the back end's analytics and to the engine's
// own analytics service. Also switches data collection for the consent answers.
class AnalyticsProvider : public engine::Component {
public:
    using Payload = Orvex::Payload;

    // Sends `name` with `payload` (may be null), or holds it back (newest released first).
    void SendEvent(const std::string& name, const Payload* payload = nullptr);
    void SendEvent(const std::string& name, const Payload& payload) { SendEvent(name, &payload); }
    // One parameter; a null value or an empty key sends the event without parameters.
    void SendEvent(std::string name, const std::string& payloadKey, const PayloadValue& payloadValue);

    // Subscribes to connectivity changes and to the back end's start-up; called by the boot sequence.
    void Init();
    void OptInAnalytics();
    void OptOutAnalytics();
    // The engine-side half of OptOutAnalytics.
    static void DisableEngineAnalyticsOnStartup();
    static void SetUserProperty(const std::string& key, const std::string& value);

    bool GdprConsentEnabled() const { return _settings.GdprConsentEnabled(); }
    bool ForceShowGdprWindow() const { return _settings.ForceShowGdprWindow(); }
    void SetSettings(AnalyticsSettings settings) { _settings = std::move(settings); }

    void InitializeTenjin() { _wasTenjinFirstInitialization = true; }
    bool WasTenjinFirstInitialization() const { return _wasTenjinFirstInitialization; }
    // Attribution hooks; events by token go to the attribution SDK directly, not through here.
    void SendEventToTenjin(const std::string& eventName);
    void OptInTenjin();
    void OptOutTenjin();
    void ActivateTenjin(bool reInitialize) { (void)reInitialize; }

    // Events held while offline / while the back end is not ready.
    std::size_t CommonPendingCount() const { return _commonPendingEvents.size(); }
    std::size_t FirebasePendingCount() const { return _firebasePendingEvents.size(); }

private:
    void Trace(const std::string& name, const Payload* payload);
    void SendEventInternal(std::string name, const Payload* payload);
    static void SendToFirebase(const std::string& name, const Payload* payload);
    void OnInternetAvailabilityChanged(bool available);
    void OnFirebaseInitializationFinished(bool success);
    void ReleaseFirebasePending();
    static bool FirebaseReady();

    AnalyticsSettings _settings;
    std::stack<PendingEventData> _commonPendingEvents;
    std::stack<PendingEventData> _firebasePendingEvents;
    Payload _payloadDictionary;
    std::string _stringBuilder;
    bool _wasTenjinFirstInitialization = false;
    engine::Subscription _internetSubscription;
    engine::Subscription _firebaseSubscription;
};

}  // namespace Orvex
