/*
 * Fetches remote values at boot and answers lookups from the service or the built-in defaults.
 * Init hands over the defaults and starts the fetch, whose callback runs OnFetchFinished. That
 * method reports the outcome to analytics and marks the fetch as completed whether it succeeded or
 * not, so a failed fetch also ends the wait.
 */
#include "game/services/RemoteConfigProvider.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Time.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/GlobalConstants.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "sdk/BackendRemoteConfig.h"

#include <map>

namespace Orvex {
namespace {

using Service = sdk::BackendRemoteConfig;

void Send(const char* name, const Payload* payload = nullptr) {
    if (AnalyticsProvider* analytics = ServiceProvider::Analytics()) analytics->SendEvent(name, payload);
}

}  // namespace

void RemoteConfigProvider::Init() {
    _settings = std::make_unique<RemoteConfigSettings>();
    const RemoteConfigSettings::Dictionary& parameters = _settings->Parameters();
    // The service gets a copy, so a default added to the settings later is found only through the
    // fallback in GetParameter.
    Service::SetDefaultsAsync(std::map<std::string, std::string>(parameters.begin(), parameters.end()));
    // Taken before the fetch starts, because OnFetchFinished subtracts it: asked for at 2.5 and
    // finished at 4.0 reports 1.5 seconds.
    _fetchRequestedTime = static_cast<float>(engine::Time::RealtimeSinceStartup());
    // The callback may come after this component is destroyed; the Ref then yields null and the
    // result is dropped.
    engine::Ref<RemoteConfigProvider> self(this);
    Service::FetchAsync(0.0, [self] {
        if (RemoteConfigProvider* provider = self.Get()) provider->OnFetchFinished();
    });
}

void RemoteConfigProvider::OnFetchFinished() {
    const Service::FetchStatus status = Service::LastFetchStatus();
    Payload payload{{"fetch_status", Service::StatusName(status)}};
    if (status == Service::FetchStatus::Success) {
        Service::FetchAndActivateAsync();
    } else if (status == Service::FetchStatus::Failure) {
        const Service::FailureReason reason = Service::LastFetchFailureReason();
        payload["failure_reason"] = Service::ReasonName(reason);
        if (reason != Service::FailureReason::Invalid) {
            engine::Log::Warning(
                std::string("RemoteConfigProvider: fetch failed, reason: ") + Service::ReasonName(reason),
                this);
        }
    } else {
        engine::Log::Warning("RemoteConfigProvider: fetch is still Pending", this);
    }
    payload["seconds"] = static_cast<float>(engine::Time::RealtimeSinceStartup()) - _fetchRequestedTime;
    Send(GlobalConstants::RemoteConfigFetchComplete, &payload);
    MarkFetchCompleted();
    if (status == Service::FetchStatus::Success) Send(GlobalConstants::RemoteConfigSuccessfulFetch);
    // The mark is stored after the first finished fetch whatever its status, but the event goes
    // out only on success. A device whose first fetch fails therefore never sends it, even if
    // later fetches succeed.
    if (!StorageModule::HasKey(GlobalConstants::FirstOpenForAB)) {
        if (status == Service::FetchStatus::Success) Send(GlobalConstants::FirstOpenForAB);
        StorageModule::SetValue<bool>(GlobalConstants::FirstOpenForAB, true);
    }
}

std::string RemoteConfigProvider::GetParameter(const std::string& key) {
    std::string value = Service::GetValue(key);
    // An empty text counts as no value, so the service cannot blank out a parameter that has a
    // default.
    if (!value.empty()) return value;
    if (std::optional<std::string> fallback = Settings().Find(key)) return *fallback;
    engine::Log::Error("RemoteConfigProvider: You are trying to get not assigned parameter. Key = " + key);
    return {};
}

}  // namespace Orvex
