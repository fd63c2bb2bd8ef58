#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace Orvex {

// Decides every few seconds whether the device can reach the internet and announces changes. Its
// waits use real time, so checks go on while an advertisement has stopped game time.
class InternetChecker : public engine::Component {
public:
    std::string IP1 = "8.8.8.8";  // hosts pinged
    std::string IP2 = "1.1.1.1";
    std::string IP3 = "9.9.9.9";
    float CheckDelay = 2.0f;       // seconds of real time between two checks
    float MaxResponseTime = 3.0f;  // seconds of real time a check waits for a reply

    // Fired with the new verdict when it changes. Main thread.
    inline static engine::Event<bool> InternetAvailabilityChanged;

    // The current verdict; true until the first check finishes.
    static bool InternetAvailable() { return _internetAvailable; }
    // Starts the check routine unless one is running.
    void Init();
    void Update() override;
    // Routines stop with the object; the next activation starts a fresh check.
    void OnDisable() override { _isRunning = false; }

    // Forgets the verdict: true and announced as true, as at process start (tests, a new run).
    static void Reset();

private:
    engine::Routine Check();

    inline static bool _internetAvailable = true;
    inline static bool _exInternetStatus = true;
    bool _isRunning = false;
};

}  // namespace Orvex
