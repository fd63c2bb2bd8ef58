#pragma once

#include "engine/runtime/Subscription.h"
#include "game/services/BaseGameServicesProvider.h"
#include "game/services/GameServicesSettings.h"

#include <functional>

namespace Orvex {

// Signs the player in to the platform's game services and reports leaderboard scores.
class GameServicesProvider : public BaseGameServicesProvider {
public:
    void SetSettings(GameServicesSettings settings) { _settings = std::move(settings); }

    // Syncs when internet returns; signs in at start when the settings ask for it.
    void Init() override;
    // Without internet nothing; signed in: reported; else one polite sign-in that reports on success.
    void ReportScore(int64_t score, const std::optional<std::string>& leaderboardID) override;
    bool CloudSaveEnabled() const override { return _settings.CloudSaveEnabled(); }
    void OnApplicationPause(bool paused) override;

private:
    void Authenticate(std::function<void(bool)> onAuth);
    void PoliteAuthenticate(std::function<void(bool)> onAuth);
    void OnAuthenticateFinished(bool success);
    void OnInternetAvailabilityChanged(bool available);

    GameServicesSettings _settings;
    int _authenticateAttempts = 0;
    engine::Subscription _internetSubscription;
};

}  // namespace Orvex
