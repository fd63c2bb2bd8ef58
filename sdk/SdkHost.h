#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <functional>

namespace sdk {

// The hidden persistent object on which the stand-ins run their latencies, as vendor SDKs keep a
// dispatcher object of their own. Created on first use; created again after the engine is torn down.
class SdkHost final : public engine::Component {
public:
    // Runs `work` on the main thread once `realSeconds` of real time have passed (the driver's clock:
    // simulated in headless runs); at 0 or below, at the start of the next frame.
    static void After(float realSeconds, std::function<void()> work);

private:
    engine::Routine Delay(float realSeconds, std::function<void()> work);
};

}  // namespace sdk
