/*
 * Formats a reported score into one log line; the leaderboard id is ignored, so the line does not
 * tell which board was meant.
 */
#include "game/services/BaseGameServicesProvider.h"

#include "engine/runtime/Log.h"

namespace Orvex {

void BaseGameServicesProvider::ReportScore(int64_t scrore, const std::optional<std::string>&) {
    engine::Log::Info(engine::Log::Format("<color=yellow>Leaderboards: Reported Score = {0}</color>", scrore),
                      this);
}

}  // namespace Orvex
