#include "game/services/DailyBonus.h"

#include "engine/runtime/DateTime.h"
#include "game/services/StorageModule.h"

namespace Zentrik {

using Orvex::StorageModule;

void DailyBonus::Init() {
    if (!StorageModule::HasKey(FirstLaunchKey)) StorageModule::SetValue<int>(FirstLaunchKey, 1);
    UpdateStreak(true);
}

int DailyBonus::GetDaysCount() const {
    return StorageModule::GetValue<int>(ConsecutiveDaysKey, -1);
}

void DailyBonus::UpdateStreak(bool forgetShownDay) {
    const engine::DateTime now = engine::DateTime::UtcNow();
    const int64_t today = now.Date().Ticks();
    int64_t last = StorageModule::GetValue<int64_t>(LastDailyTimeKey, -1);
    if (last == -1 || !StorageModule::HasKey(FirstLaunchKey)) {
        last = today;
        StorageModule::SetValue<int64_t>(LastDailyTimeKey, today);
        StorageModule::SetValue<int>(ConsecutiveDaysKey, 1);
    }
    const int days = (now - engine::DateTime(last)).Days();
    if (days <= 0) return;
    StorageModule::SetValue<int64_t>(LastDailyTimeKey, today);
    if (days == 1) {
        StorageModule::SetValue<int>(ConsecutiveDaysKey,
                                     StorageModule::GetValue<int>(ConsecutiveDaysKey, 0) + 1);
        return;
    }
    StorageModule::SetValue<int>(ConsecutiveDaysKey, 1);
    if (forgetShownDay) StorageModule::SetValue<int>(ExConsecutiveDaysKey, -1);
}

}  // namespace Zentrik
