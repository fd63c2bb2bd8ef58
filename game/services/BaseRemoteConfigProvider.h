#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/services/RemoteConfigSettings.h"

#include <memory>
#include <string>

namespace Orvex {

// Every tunable value of the game, read as a text by key. This base serves the built-in defaults
// only and counts as fetched as soon as it starts.
class BaseRemoteConfigProvider : public engine::Component {
public:
    // Fired once when the boot fetch has finished. Subscribe only while FetchCompleted() is false.
    engine::Event<> FetchComplete;

    virtual void Init();
    // The value of `key`; "" (this base: silently) when there is none. Remote values are never empty.
    virtual std::string GetParameter(const std::string& key);
    // True once the boot fetch has finished, successfully or not.
    bool FetchCompleted() const { return _fetchCompleted; }
    void AddDefaultParameter(const std::string& key, const std::string& value);
    void AddDefaultParameters(const RemoteConfigSettings::Dictionary& parameters);

protected:
    RemoteConfigSettings& Settings();
    void MarkFetchCompleted();

    std::unique_ptr<RemoteConfigSettings> _settings;
    bool _fetchCompleted = false;
};

}  // namespace Orvex
