/*
 * Ties sign-in, cloud sync and score reports to the state of the internet. A sync with the
 * argument false follows a successful start-up sign-in, the return of the internet and the end of
 * an application pause. Scores go out directly when signed in, or after a sign-in made for them.
 */
#include "game/services/GameServicesProvider.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Ref.h"
#include "game/services/InternetChecker.h"
#include "sdk/GameServices.h"

namespace Orvex {

void GameServicesProvider::Init() {
    _internetSubscription = InternetChecker::InternetAvailabilityChanged.Scoped(
        this, &GameServicesProvider::OnInternetAvailabilityChanged);
    if (!_settings.AuthenticateOnStart()) return;
    engine::Ref<GameServicesProvider> self(this);
    Authenticate([self](bool success) {
        if (GameServicesProvider* provider = self.Get()) provider->OnAuthenticateFinished(success);
    });
}

void GameServicesProvider::OnInternetAvailabilityChanged(bool available) {
    if (available) SyncToCloud(false);
}

void GameServicesProvider::Authenticate(std::function<void(bool)> onAuth) {
    // Offline, `onAuth` is dropped without being called.
    if (!InternetChecker::InternetAvailable()) return;
    sdk::GameServices::Authenticate(std::move(onAuth));
}

void GameServicesProvider::PoliteAuthenticate(std::function<void(bool)> onAuth) {
    // The offline test comes first, so an offline call does not use up the single attempt. The
    // counter is not lowered again in this class.
    if (!InternetChecker::InternetAvailable() || _authenticateAttempts > 0) return;
    ++_authenticateAttempts;
    Authenticate(std::move(onAuth));
}

void GameServicesProvider::OnAuthenticateFinished(bool success) {
    if (success) {
        SyncToCloud(false);
    } else {
        engine::Log::Error("Authentication fail", this);
    }
}

void GameServicesProvider::OnApplicationPause(bool paused) {
    if (!paused) SyncToCloud(false);
}

void GameServicesProvider::ReportScore(int64_t score, const std::optional<std::string>& leaderboardID) {
    if (!InternetChecker::InternetAvailable()) return;
    const std::string board = leaderboardID.value_or(_settings.DefaultLeaderboardsId());
    if (sdk::GameServices::IsAuthenticated()) {
        sdk::GameServices::ReportScore(score, board);
        return;
    }
    engine::Ref<GameServicesProvider> self(this);
    // Runs ReportScore again from the top, so internet and sign-in are checked afresh. If the
    // player still counts as signed out, the used-up attempt stops a second round.
    PoliteAuthenticate([self, score, leaderboardID](bool success) {
        GameServicesProvider* provider = self.Get();
        if (success && provider != nullptr) provider->ReportScore(score, leaderboardID);
    });
}

}  // namespace Orvex
