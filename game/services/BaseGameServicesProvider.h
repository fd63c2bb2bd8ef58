#pragma once

#include "engine/runtime/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Orvex {

// The platform's game services: sign-in, leaderboards and the cloud copy of the save, which has no
// behaviour here. This base only logs reported scores.
class BaseGameServicesProvider : public engine::Component {
public:
    virtual void Init() {}
    // `leaderboardID` none: the default leaderboard.
    virtual void ReportScore(int64_t scrore, const std::optional<std::string>& leaderboardID);
    virtual bool CloudSaveEnabled() const { return false; }
    virtual void SyncFromCloud() {}
    virtual void SyncToCloud(bool forceSynchronization) { (void)forceSynchronization; }
};

}  // namespace Orvex
