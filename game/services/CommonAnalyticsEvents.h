#pragma once

#include "game/services/PayloadValue.h"

#include <string>

namespace Orvex {

// Level events sent through the analytics provider.
class CommonAnalyticsEvents {
public:
    static constexpr const char* LEVEL_ID = "level_id";
    static constexpr const char* LEVEL_STARTED = "level_started";
    static constexpr const char* LEVEL_DEFEAT = "level_defeat";
    static constexpr const char* LEVEL_VICTORY = "level_victory";

    // Without extra parameters "level_id" is the only one; with them it is added to the caller's set.
    static void LevelStarted(const std::string& level_id, Payload* additionalParameters = nullptr);
    static void LevelDefeat(const std::string& level_id, Payload* additionalParameters = nullptr);
    static void LevelVictory(const std::string& level_id, Payload* additionalParameters = nullptr);

private:
    static void Send(const char* name, const std::string& level_id, Payload* additionalParameters);
};

}  // namespace Orvex
