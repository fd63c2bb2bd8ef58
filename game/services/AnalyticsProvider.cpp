/*
 * Routes game events to two analytics services and holds back those that cannot go out yet. An
 * event first passes the connectivity check; offline it waits on the common stack. Past that check
 * the engine's service gets it at once, while the back end gets it directly or, until Firebase is
 * ready, through a second stack. Init subscribes to the two changes that drain these stacks, so it
 * has to run before held events can be released. The consent methods switch collection in the SDKs
 * and leave both stacks alone.
 */
#include "game/services/AnalyticsProvider.h"

#include "engine/runtime/Log.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/InternetChecker.h"
#include "game/services/ServiceProvider.h"
#include "sdk/Attribution.h"
#include "sdk/BackendAnalytics.h"
#include "sdk/CrashReports.h"
#include "sdk/EngineAnalytics.h"

#include <algorithm>

namespace Orvex {
namespace {

// Drops only the space character: "daily bonus" becomes "dailybonus", while tabs stay.
std::string WithoutSpaces(std::string name) {
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    return name;
}

}  // namespace

void AnalyticsProvider::SendEvent(const std::string& name, const Payload* payload) {
    Trace(name, payload);
    if (InternetChecker::InternetAvailable()) {
        SendEventInternal(name, payload);
    } else {
        _commonPendingEvents.emplace(name, payload);
    }
}

void AnalyticsProvider::SendEvent(std::string name, const std::string& payloadKey,
                                  const PayloadValue& payloadValue) {
    name = WithoutSpaces(std::move(name));
    if (payloadValue.IsNull() || payloadKey.empty()) {
        SendEvent(name);
        return;
    }
    // The dictionary is a member reused from call to call. Without emptying it, the previous
    // event's parameter would go out with this one.
    _payloadDictionary.clear();
    _payloadDictionary.emplace(payloadKey, payloadValue);
    SendEvent(name, &_payloadDictionary);
}

void AnalyticsProvider::Trace(const std::string& name, const Payload* payload) {
    // Leaving here spares building the text when debug output is off.
    if (!engine::Log::DebugEnabled()) return;
    _stringBuilder.clear();
    _stringBuilder += "AnalyticsProvider: SendEvent \"" + name + "\"";
    if (payload != nullptr) {
        for (const auto& [key, value] : *payload)
            _stringBuilder += "\n[" + key + " : " + value.ToString() + "]";
    }
    engine::Log::Debug(_stringBuilder, this);
}

void AnalyticsProvider::SendEventInternal(std::string name, const Payload* payload) {
    // Names from the payload overload arrive with their spaces; a second pass over a stripped name
    // changes nothing. The Firebase stack therefore holds final names.
    name = WithoutSpaces(std::move(name));
    if (FirebaseReady()) {
        SendToFirebase(name, payload);
    } else {
        _firebasePendingEvents.emplace(name, payload);
    }
    if (payload == nullptr) {
        sdk::EngineAnalytics::CustomEvent(name);
        return;
    }
    nlohmann::json parameters = nlohmann::json::object();
    for (const auto& [key, value] : *payload) parameters[key] = value.ToJson();
    sdk::EngineAnalytics::CustomEvent(name, parameters);
}

void AnalyticsProvider::SendToFirebase(const std::string& name, const Payload* payload) {
    if (payload == nullptr) {
        sdk::BackendAnalytics::LogEvent(name);
        return;
    }
    std::vector<sdk::BackendAnalytics::Parameter> parameters;
    parameters.reserve(payload->size());
    // Firebase gets each value as text, whereas the engine's service gets its JSON form.
    for (const auto& [key, value] : *payload) parameters.push_back({key, value.ToString()});
    sdk::BackendAnalytics::LogEvent(name, parameters);
}

void AnalyticsProvider::Init() {
    _internetSubscription = InternetChecker::InternetAvailabilityChanged.Scoped(
        this, &AnalyticsProvider::OnInternetAvailabilityChanged);
    if (BaseFirebaseInitializer* firebase = ServiceProvider::FirebaseInitializer()) {
        _firebaseSubscription = firebase->FirebaseInitializationFinished.Scoped(
            this, &AnalyticsProvider::OnFirebaseInitializationFinished);
    }
}

void AnalyticsProvider::OnInternetAvailabilityChanged(bool available) {
    if (!available) return;
    // Events A, B, C held offline leave as C, B, A. If Firebase is not ready they move to its
    // stack in that order, which turns them round again, so they later reach the back end as A, B,
    // C.
    while (!_commonPendingEvents.empty()) {
        PendingEventData event = std::move(_commonPendingEvents.top());
        _commonPendingEvents.pop();
        SendEventInternal(std::move(event.Name), event.Payload ? &*event.Payload : nullptr);
    }
    // ForceSetInitialized makes Firebase ready without firing its event, so events held before it
    // are released here, when connectivity returns.
    if (FirebaseReady()) ReleaseFirebasePending();
}

void AnalyticsProvider::OnFirebaseInitializationFinished(bool success) {
    // After a failed start-up the events stay held; a later return of connectivity releases them
    // if Firebase is ready by then.
    if (success) ReleaseFirebasePending();
}

// Calls SendToFirebase rather than SendEventInternal because the engine's service already received
// these events when they were held; going through both would count them twice there.
void AnalyticsProvider::ReleaseFirebasePending() {
    while (!_firebasePendingEvents.empty()) {
        PendingEventData event = std::move(_firebasePendingEvents.top());
        _firebasePendingEvents.pop();
        SendToFirebase(event.Name, event.Payload ? &*event.Payload : nullptr);
    }
}

bool AnalyticsProvider::FirebaseReady() {
    BaseFirebaseInitializer* firebase = ServiceProvider::FirebaseInitializer();
    return firebase != nullptr && firebase->FirebaseIsReady();
}

void AnalyticsProvider::OptInAnalytics() {
    sdk::BackendAnalytics::SetAnalyticsCollectionEnabled(true);
    sdk::CrashReports::SetCollectionEnabled(true);
    sdk::EngineAnalytics::SetEnabled(true);
    sdk::EngineAnalytics::SetDeviceStatsEnabled(true);
    sdk::EngineAnalytics::SetInitializeOnStartup(true);
    sdk::EngineAnalytics::SetLimitUserTracking(false);
    sdk::EngineAnalytics::SetPerformanceReportingEnabled(true);
    sdk::EngineAnalytics::ResumeInitialization();
}

void AnalyticsProvider::OptInTenjin() {
    sdk::Attribution::SetEnabled(true);
}

void AnalyticsProvider::OptOutTenjin() {
    sdk::Attribution::SetEnabled(false);
}

// Leaves the attribution SDK as it is; that one is switched by OptOutTenjin.
void AnalyticsProvider::OptOutAnalytics() {
    sdk::BackendAnalytics::SetAnalyticsCollectionEnabled(false);
    sdk::CrashReports::SetCollectionEnabled(false);
    DisableEngineAnalyticsOnStartup();
}

void AnalyticsProvider::DisableEngineAnalyticsOnStartup() {
    sdk::EngineAnalytics::SetEnabled(false);
    sdk::EngineAnalytics::SetDeviceStatsEnabled(false);
    sdk::EngineAnalytics::SetInitializeOnStartup(false);
    // This switch runs opposite to the others: true restricts tracking.
    sdk::EngineAnalytics::SetLimitUserTracking(true);
    sdk::EngineAnalytics::SetPerformanceReportingEnabled(false);
}

void AnalyticsProvider::SetUserProperty(const std::string& key, const std::string& value) {
    sdk::BackendAnalytics::SetUserProperty(key, value);
}

void AnalyticsProvider::SendEventToTenjin(const std::string& eventName) {
    (void)eventName;
}

}  // namespace Orvex
