/*
 * Turns a level's start, defeat or victory into an analytics event by passing a fixed name to
 * Send, which adds the level id and hands the event to the provider.
 */
#include "game/services/CommonAnalyticsEvents.h"

#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"

namespace Orvex {

void CommonAnalyticsEvents::LevelStarted(const std::string& level_id, Payload* additionalParameters) {
    Send(LEVEL_STARTED, level_id, additionalParameters);
}

void CommonAnalyticsEvents::LevelDefeat(const std::string& level_id, Payload* additionalParameters) {
    Send(LEVEL_DEFEAT, level_id, additionalParameters);
}

void CommonAnalyticsEvents::LevelVictory(const std::string& level_id, Payload* additionalParameters) {
    Send(LEVEL_VICTORY, level_id, additionalParameters);
}

// Without a provider the event is dropped. With extra parameters the level id is written into the
// caller's own map, replacing an entry already under "level_id", and stays there after the call.
void CommonAnalyticsEvents::Send(const char* name, const std::string& level_id,
                                 Payload* additionalParameters) {
    AnalyticsProvider* analytics = ServiceProvider::Analytics();
    if (analytics == nullptr) return;
    if (additionalParameters == nullptr) {
        analytics->SendEvent(name, LEVEL_ID, level_id);
        return;
    }
    (*additionalParameters)[LEVEL_ID] = level_id;
    analytics->SendEvent(name, additionalParameters);
}

}  // namespace Orvex
