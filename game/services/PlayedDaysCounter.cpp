/*
 * Counts the daily streak when the device is online, both at start and on each later connection,
 * then reports the stored length to analytics. Storage keeps one mark per reported length, so
 * repeated runs of Init do not repeat the event.
 */
#include "game/services/PlayedDaysCounter.h"

#include "game/services/AnalyticsProvider.h"
#include "game/services/DailyBonus.h"
#include "game/services/InternetChecker.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"

#include <string>

namespace Zentrik {

using Orvex::StorageModule;

void PlayedDaysCounter::Awake() {
    _internet = Orvex::InternetChecker::InternetAvailabilityChanged.Scoped(this, &PlayedDaysCounter::Init);
}

void PlayedDaysCounter::Start() {
    Init(Orvex::InternetChecker::InternetAvailable());
}

void PlayedDaysCounter::Init(bool internetAvailable) {
    if (!internetAvailable) return;
    if (!StorageModule::HasKey(DailyBonus::FirstLaunchKey))
        StorageModule::SetValue<int>(DailyBonus::FirstLaunchKey, 1);
    // Must precede ReportStreak, which reads the day count back from storage.
    DailyBonus::UpdateStreak(false);
    ReportStreak();
}

void PlayedDaysCounter::ReportStreak() {
    const int days = StorageModule::GetValue<int>(DailyBonus::ConsecutiveDaysKey, 0);
    // A streak of 3 uses the key "event_sended3". A streak that breaks and reaches 3 again finds
    // that key and sends nothing.
    const std::string key = EventSendedKey + std::to_string(days);
    if (StorageModule::HasKey(key)) return;
    StorageModule::SetValue<bool>(key, true);
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics()) {
        analytics->SendEvent("played_consecutive_days", "days", days);
    }
}

}  // namespace Zentrik
