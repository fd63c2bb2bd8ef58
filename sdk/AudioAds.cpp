/*
 * Keeps the audio-ad flags, the log level and one event in a single static state, and writes calls
 * such as initialisation and custom attributes to the event log. Initialize records the key at
 * once but leaves the flag and the event to a posted main-thread task, so a caller can still
 * subscribe right after calling it.
 */
#include "sdk/AudioAds.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/MainThread.h"
#include "sdk/EventLog.h"

namespace sdk {
namespace {

constexpr const char* kSink = "audio_ads";

// Main thread only.
struct State {
    bool initialized = false;
    bool paused = false;
    AudioAds::LogLevel logLevel = AudioAds::LogLevel::Info;
    engine::Event<> initializationFinished;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

void AudioAds::Initialize(const std::string& apiKey) {
    EventLog::Record(kSink, "initialize", {{"api_key", apiKey}});
    if (Current().logLevel == LogLevel::Debug) engine::Log::Debug("AudioAds: initialising");
    engine::MainThread::Post([] {
        // Set before the event fires, so handlers already see IsInitialized return true.
        Current().initialized = true;
        Current().initializationFinished.Invoke();
    });
}

bool AudioAds::IsInitialized() {
    return Current().initialized;
}

engine::Event<>& AudioAds::InitializationFinished() {
    return Current().initializationFinished;
}

void AudioAds::SetCustomAttribute(const std::string& key, const std::string& value) {
    EventLog::Record(kSink, "custom_attribute", {{"key", key}, {"value", value}});
}

void AudioAds::SetLogLevel(LogLevel level) {
    Current().logLevel = level;
}

void AudioAds::RequestTrackingAuthorization() {
    EventLog::Record(kSink, "tracking_authorization");
}

void AudioAds::OnApplicationPause(bool paused) {
    Current().paused = paused;
}

bool AudioAds::IsPaused() {
    return Current().paused;
}

void AudioAds::Reset() {
    // Members are reset one by one because the log level is meant to outlast this call.
    Current().initialized = false;
    Current().paused = false;
    Current().initializationFinished.Clear();
}

}  // namespace sdk
