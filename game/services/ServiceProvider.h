#pragma once

#include "game/ui/MonoSingleton.h"

namespace Orvex {

class AdsProvider;
class AnalyticsProvider;
class BaseRemoteConfigProvider;
class TimeProvider;

// The service locator: every other part of the game reaches a service through these accessors.
class ServiceProvider : public MonoSingleton<ServiceProvider> {
public:
    // The live instance's services; null when no instance exists.
    static AnalyticsProvider* Analytics();
    static AdsProvider* Ads();
    static BaseRemoteConfigProvider* RemoteConfig();
    static Orvex::TimeProvider* TimeProvider();

    // Shows the rewards-program sticker at (xPos, yPos) when allowed; true when it was shown.
    static bool ShowMistplay(int xPos, int yPos);
};

}  // namespace Orvex
