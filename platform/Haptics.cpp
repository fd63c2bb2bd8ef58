/*
 * Plays vibrations by appending them to a list and logging them, gated by two file-wide flags.
 * Start must come first, since Play drops a request unless the service is both started and
 * enabled; switching it off keeps the earlier entries.
 */
#include "platform/Haptics.h"

#include "engine/runtime/Log.h"

namespace platform {

namespace {
bool started = false;
bool enabled = true;
std::vector<HapticType> played;
}  // namespace

void Haptics::Start() {
    if (started) return;
    started = true;
    engine::Log::Debug("Haptics: started");
}

bool Haptics::IsStarted() {
    return started;
}

bool Haptics::IsEnabled() {
    return enabled;
}

void Haptics::SetEnabled(bool value) {
    enabled = value;
}

void Haptics::Play(HapticType type) {
    if (!started || !enabled) return;
    played.push_back(type);
    engine::Log::Debug(engine::Log::Format("Haptics: {0}", NameOf(type)));
}

const std::vector<HapticType>& Haptics::Played() {
    return played;
}

void Haptics::Reset() {
    started = false;
    enabled = true;
    played.clear();
}

std::string_view Haptics::NameOf(HapticType type) {
    switch (type) {
        case HapticType::Selection:
            return "Selection";
        case HapticType::Success:
            return "Success";
        case HapticType::Warning:
            return "Warning";
        case HapticType::Failure:
            return "Failure";
        case HapticType::LightImpact:
            return "LightImpact";
        case HapticType::MediumImpact:
            return "MediumImpact";
        case HapticType::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. With no
    // default case, compilers can warn when a new enumerator lacks a name.
    return "Unknown";
}

}  // namespace platform
