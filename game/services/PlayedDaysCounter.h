#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"

namespace Zentrik {

// Updates the streak of consecutive days whenever the internet connection becomes available, and
// reports each new streak length to analytics once per device.
class PlayedDaysCounter : public engine::Component {
public:
    static constexpr const char* EventSendedKey = "event_sended";

    void Awake() override;
    // The checker announces only changes and starts out online, so a device online from the start
    // is counted here.
    void Start() override;
    // With internet: marks the first launch, updates the streak and reports its length once.
    void Init(bool internetAvailable);

private:
    static void ReportStreak();

    bool _isInitialized = false;
    engine::Subscription _internet;
};

}  // namespace Zentrik
