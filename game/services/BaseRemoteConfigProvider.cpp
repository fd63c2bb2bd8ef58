/*
 * Serves text parameters from a settings store that is created on first use, so reading or adding
 * defaults works even before Init. Init replaces the store, so defaults added earlier are lost and
 * belong after it.
 */
#include "game/services/BaseRemoteConfigProvider.h"

namespace Orvex {

void BaseRemoteConfigProvider::Init() {
    _settings = std::make_unique<RemoteConfigSettings>();
    MarkFetchCompleted();
}

std::string BaseRemoteConfigProvider::GetParameter(const std::string& key) {
    return Settings().Find(key).value_or(std::string());
}

void BaseRemoteConfigProvider::AddDefaultParameter(const std::string& key, const std::string& value) {
    Settings().AddDefaultParameter(key, value);
}

void BaseRemoteConfigProvider::AddDefaultParameters(const RemoteConfigSettings::Dictionary& parameters) {
    Settings().AddDefaultParameters(parameters);
}

RemoteConfigSettings& BaseRemoteConfigProvider::Settings() {
    if (!_settings) _settings = std::make_unique<RemoteConfigSettings>();
    return *_settings;
}

void BaseRemoteConfigProvider::MarkFetchCompleted() {
    // Set before the event fires, so a handler that asks FetchCompleted() gets true.
    _fetchCompleted = true;
    FetchComplete.Invoke();
}

}  // namespace Orvex
