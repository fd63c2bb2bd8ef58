#pragma once

#include <string_view>
#include <vector>

namespace platform {

// Kinds of vibration the game asks for, as phone haptics name them.
enum class HapticType { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

// The device's vibration service. This build has no motor: every request made while the service is
// started and switched on is logged (debug) and recorded, so tests and the headless driver can see
// what a phone would have felt. Main thread only.
class Haptics {
public:
    // Brings the service up; requests before this are ignored. Calling again does nothing.
    static void Start();
    static bool IsStarted();
    // The player's switch (the settings screen). On by default.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);
    // One vibration; nothing when the service is not started or switched off.
    static void Play(HapticType type);
    // Requests that went through, oldest first; valid until the next Play or Reset.
    static const std::vector<HapticType>& Played();
    // Back to not started, switched on, nothing played (tests, application restart).
    static void Reset();
    static std::string_view NameOf(HapticType type);
};

}  // namespace platform
