#pragma once

#include "engine/runtime/Event.h"

#include <string>

namespace sdk {

// The audio-advertisement SDK, recorded under the sink "audio_ads".
class AudioAds {
public:
    enum class LogLevel { None, Info, Debug };

    // Starts the SDK with the application key; InitializationFinished fires at the next frame's start.
    static void Initialize(const std::string& apiKey);
    static bool IsInitialized();
    // Fired once the SDK is ready. Main thread.
    static engine::Event<>& InitializationFinished();
    static void SetCustomAttribute(const std::string& key, const std::string& value);
    static void SetLogLevel(LogLevel level);
    static void RequestTrackingAuthorization();
    static void OnApplicationPause(bool paused);
    static bool IsPaused();
    // Not initialised, not paused, no subscribers (tests, a new run).
    static void Reset();
};

}  // namespace sdk
