/*
 * Runs the start-up of the services and gives static access to them, together with the stored
 * consent answers. Init() opts out of tracking where consent rules apply and starts Boot(), which
 * brings up the services in a fixed order, waiting over several frames for Firebase and the ads.
 * Consent getters read StorageModule, so their answers count only after Boot() has initialized it;
 * the setters store an answer and pass it on to the service at once. Two side routines report the
 * consent check and limit how long the preloader waits for the remote configuration.
 */
#include "game/services/ServiceProvider.h"

#include "engine/runtime/DateTime.h"
#include "engine/runtime/Log.h"
#include "game/services/AdsProvider.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseFirebaseInitializer.h"
#include "game/services/BaseGameServicesProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/DateTimeModule.h"
#include "game/services/InternetChecker.h"
#include "game/services/Preloader.h"
#include "game/services/RemoteValue.h"
#include "game/services/StorageModule.h"
#include "platform/DeviceInfo.h"
#include "sdk/RewardsProgram.h"

#include <chrono>
#include <string>

namespace Orvex {

// The static accessors go through here, so they answer null instead of calling Instance() when no
// provider exists.
ServiceProvider* ServiceProvider::Live() {
    return HasInstance() ? Instance() : nullptr;
}

AnalyticsProvider* ServiceProvider::Analytics() {
    return Live() ? Live()->_scene.analytics : nullptr;
}
AdsProvider* ServiceProvider::Ads() {
    return Live() ? Live()->_scene.ads : nullptr;
}
BaseRemoteConfigProvider* ServiceProvider::RemoteConfig() {
    return Live() ? Live()->_scene.remoteConfig : nullptr;
}
BaseGameServicesProvider* ServiceProvider::GameServices() {
    return Live() ? Live()->_scene.gameServices : nullptr;
}
DateTimeModule* ServiceProvider::DateTimeModule() {
    return Live() ? Live()->_scene.dateTimeModule : nullptr;
}
BaseFirebaseInitializer* ServiceProvider::FirebaseInitializer() {
    return Live() ? Live()->_scene.firebaseInitializer : nullptr;
}
TimeProvider* ServiceProvider::TimeProvider() {
    return Live() ? Live()->_scene.timeProvider : nullptr;
}
Preloader* ServiceProvider::Preloader() {
    return Live() ? Live()->_scene.preloader : nullptr;
}

MaxManager* ServiceProvider::Max() {
    return Live() ? Live()->_scene.maxManager : nullptr;
}

// True implies that analytics is set. ConsentRulesInForce() builds on this, which is why code
// behind that check uses _scene.analytics without a null test.
bool ServiceProvider::GdprConsentEnabled() const {
    return _scene.analytics != nullptr && _scene.analytics->GdprConsentEnabled();
}

// Where the rules apply, an unanswered player counts as refusing; elsewhere the answer is yes
// without reading the store.
bool ServiceProvider::GdprAnalyticsConsentGranted() const {
    return ConsentRulesInForce() ? StorageModule::GetValue<bool>(AnalyticsGdprConsentGrantedKey, false)
                                 : true;
}

void ServiceProvider::SetGdprAnalyticsConsentGranted(bool granted) {
    if (!ConsentRulesInForce()) return;
    StorageModule::SetValue<bool>(AnalyticsGdprConsentGrantedKey, granted);
    granted ? _scene.analytics->OptInAnalytics() : _scene.analytics->OptOutAnalytics();
}

// Unlike the analytics answer, a missing one counts as granted here, so Boot() also checks that
// the dialog was shown before it opts in.
bool ServiceProvider::GdprTenjinConsentGranted() const {
    return ConsentRulesInForce() ? StorageModule::GetValue<bool>(TenjinGdprConsentGrantedKey, true) : true;
}

void ServiceProvider::SetGdprTenjinConsentGranted(bool granted) {
    if (!ConsentRulesInForce()) return;
    StorageModule::SetValue<bool>(TenjinGdprConsentGrantedKey, granted);
    granted ? _scene.analytics->OptInTenjin() : _scene.analytics->OptOutTenjin();
}

// Stricter than the other two getters: where GDPR applies but the consent feature is off, or
// analytics is null, this answers false while they answer true.
bool ServiceProvider::GdprPersonalizedAdsConsentGranted() const {
    if (!_scene.gdprApplicable) return true;
    return GdprConsentEnabled() && StorageModule::GetValue<bool>(AdsGdprConsentGrantedKey, false);
}

// Without an ads service the answer is not stored either.
void ServiceProvider::SetGdprPersonalizedAdsConsentGranted(bool granted) {
    if (!ConsentRulesInForce() || _scene.ads == nullptr) return;
    StorageModule::SetValue<bool>(AdsGdprConsentGrantedKey, granted);
    granted ? _scene.ads->OptInPersonalizedAds() : _scene.ads->OptOutPersonalizedAds();
}

// A forced window replaces only the GDPR region condition; the consent feature must still be on
// and the dialog not yet shown.
bool ServiceProvider::NeedShowGdprConsentDialogOnStartup() const {
    const bool forced = _scene.analytics != nullptr && _scene.analytics->ForceShowGdprWindow();
    return GdprConsentEnabled() && (forced || _scene.gdprApplicable) &&
           !StorageModule::GetValue<bool>(GdprConsentDialogWasShownOnStartupKey, false);
}

void ServiceProvider::Init() {
    // Where consent is asked, nothing is collected until the stored answer says yes (end of the boot)
    // or the player answers.
    if (ConsentRulesInForce()) {
        _scene.analytics->OptOutAnalytics();
        _scene.analytics->OptOutTenjin();
    }
    if (_scene.analytics != nullptr) _scene.analytics->SendEvent("loading_started");
    // Without the preloader scene, the loading screen is hidden before the boot has done any work.
    if (!_scene.utilizePreloaderScene && _scene.preloader != nullptr) _scene.preloader->Hide();
    StartRoutine(Boot());
}

// The shares add up to a full bar: Boot() gives 0.1 + 0.1 + 0.1 + 0.2 + 0.1 + 0.1 + 0.1 = 0.8, and
// a successful Firebase start gives the other 0.2. Without a remote configuration the sum is 0.9.
// Keep the total at 1 when adding or removing a step.
void ServiceProvider::AddProgress(float value) {
    if (_scene.preloader != nullptr) _scene.preloader->AddServicesLoadingProgress(value);
}

// Reached both from the finished fetch and from the timeout, so one boot can call it twice.
void ServiceProvider::UnlockSceneActivation() {
    if (_scene.preloader != nullptr) _scene.preloader->UnblockSceneActivation();
}

engine::Routine ServiceProvider::Boot() {
    if (InternetChecker* checker = GetGameObject()->GetComponent<InternetChecker>()) checker->Init();
    AddProgress(0.1f);

    BaseFirebaseInitializer* firebase = _scene.firebaseInitializer;
    if (firebase != nullptr) {
        if (_scene.utilizePreloaderScene) {
            // Subscribed before Init(), so a result reported during that call is not missed.
            _firebaseSubscription = firebase->FirebaseInitializationFinished.Scoped(
                this, &ServiceProvider::OnFirebaseInitializationFinished);
            firebase->Init();
        } else {
            // Here Firebase is only marked as ready: nobody subscribes, so its 0.2 of progress is
            // not added.
            firebase->ForceSetInitialized();
        }
    }

    // Has to precede the first stored value read or written below; until then StorageModule logs
    // an error and hands back the default.
    StorageModule::Initialize();
    AddProgress(0.1f);

    // Once the dialog has been shown, or with the consent feature off, this routine is not
    // started: the event does not fire and GdprRequestCompleted() stays false.
    if (GdprConsentEnabled() &&
        !StorageModule::GetValue<bool>(GdprConsentDialogWasShownOnStartupKey, false)) {
        StartRoutine(GdprRequest());
    }

    if (_scene.analytics != nullptr) _scene.analytics->Init();
    AddProgress(0.1f);
    if (_scene.gameServices != nullptr) _scene.gameServices->Init();
    AddProgress(0.2f);
    if (_scene.dateTimeModule != nullptr) _scene.dateTimeModule->Init();
    AddProgress(0.1f);

    if (_scene.utilizePreloaderScene && firebase != nullptr) {
        while (!firebase->FirebaseIsReady()) co_await engine::NextFrame();
    }

    // Placed after the store is open and after the Firebase wait, since it writes to the one and
    // then sets an analytics user property.
    RecordFirstOpen();

    // The countdown starts only now, so time spent waiting for Firebase does not use up the 5
    // seconds.
    if (_scene.utilizePreloaderScene) StartRoutine(FetchTimeout());
    if (BaseRemoteConfigProvider* remote = _scene.remoteConfig) {
        // Subscribed before Init() for the same reason as the Firebase event.
        _fetchSubscription = remote->FetchComplete.Scoped([this] { UnlockSceneActivation(); });
        remote->Init();
        AddProgress(0.1f);

        // A malformed frequency ends the boot here, as a format error would; the defaults are numeric.
        const std::optional<int> frequency =
            RemoteValue::ToInt("nextAdUnitFrequency", remote->GetParameter("nextAdUnitFrequency"));
        // Leaving here skips the ads, Tenjin and every opt-in, and BootFinished() stays false. The
        // timeout routine is separate and still unlocks the scene.
        if (!frequency) co_return;
        // The unit ids are handed over before ads->Init() below. They are read without waiting for
        // FetchComplete.
        if (AdsProvider* ads = _scene.ads) {
            ads->SetAdUnitsId(remote->GetParameter("bannerAndroidMax"),
                              remote->GetParameter("interAndroidMax"), remote->GetParameter("rvAndroidMax"),
                              *frequency);
        }
    }

    if (AdsProvider* ads = _scene.ads) {
        engine::Log::Warning(engine::SimpleTypeName(engine::TypeNameOf(typeid(*ads))) + " mediation init",
                             this);
        // The boot stays here until the ads report ready, so the opt-ins below reach an
        // initialized ads service.
        ads->Init();
        while (!ads->IsInitialized()) co_await engine::NextFrame();
        engine::Log::Warning("_ads.IsInitialized", this);
    }

    if (_scene.analytics != nullptr) _scene.analytics->InitializeTenjin();
    AddProgress(0.1f);

    // Outside the consent rules the getter is true, so analytics is opted in there as well.
    if (GdprAnalyticsConsentGranted() && _scene.analytics != nullptr) _scene.analytics->OptInAnalytics();
    // Tells a real yes from the default: with no answer stored, GdprTenjinConsentGranted() is
    // true, and without this check Tenjin would be opted in before the player was asked.
    const bool answered = StorageModule::GetValue<bool>(GdprConsentDialogWasShownOnStartupKey, false);
    if (ConsentRulesInForce() && answered && GdprTenjinConsentGranted()) _scene.analytics->OptInTenjin();
    if (GdprPersonalizedAdsConsentGranted() && _scene.ads != nullptr) _scene.ads->OptInPersonalizedAds();

    if (_scene.utilizePreloaderScene) co_await engine::WaitForEndOfFrame();
    _bootFinished = true;
}

// A failure is only logged and adds no progress.
void ServiceProvider::OnFirebaseInitializationFinished(bool success) {
    if (!success) {
        engine::Log::Error("Firebase Failed to initialize!", this);
        return;
    }
    AddProgress(0.2f);
}

// The stored key is the guard: the time is written and reported once per save, in whole seconds
// since the clock's epoch.
void ServiceProvider::RecordFirstOpen() {
    if (StorageModule::HasKey(FirstOpenTimeKey)) return;
    const auto now = engine::DateTime::UtcNow().ToTimePoint();
    const int64_t seconds = std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
    StorageModule::SetValue<int64_t>(FirstOpenTimeKey, seconds);
    AnalyticsProvider::SetUserProperty(FirstOpenTimeKey, std::to_string(seconds));
}

engine::Routine ServiceProvider::GdprRequest() {
    co_await engine::NextFrame();
    // Set before the event, so a listener that asks GdprRequestCompleted() gets true. The list is
    // cleared afterwards because the event fires only once.
    _gdprRequestCompleted = true;
    GdprRequestCompletedEvent.Invoke();
    GdprRequestCompletedEvent.Clear();
}

// Real time, so a changed or stopped game time scale does not delay the unlock. Nothing cancels it
// when the fetch finishes earlier.
engine::Routine ServiceProvider::FetchTimeout() {
    co_await engine::WaitForSecondsRealtime(FETCH_COMPLETE_TIMEOUT);
    UnlockSceneActivation();
}

// The region must be US unless debug_mistplay is "1", and enough games must have been played. With
// a mistplay_show_level of 3, a gameCount of 2 gives false and 3 shows the sticker. A level that
// is not a whole number also gives false.
bool ServiceProvider::ShowMistplay(float xPos, float yPos) {
    ServiceProvider* provider = Live();
    BaseRemoteConfigProvider* remote = RemoteConfig();
    if (provider == nullptr || remote == nullptr) return false;
    if (platform::DeviceInfo::RegionCode() != "US" && remote->GetParameter("debug_mistplay") != "1")
        return false;
    const std::optional<int> level =
        RemoteValue::ToInt("mistplay_show_level", remote->GetParameter("mistplay_show_level"));
    if (!level || StorageModule::GetValue<int>("gameCount", 0) < *level) return false;
    // The program is launched on the first permitted call only; later calls just move the sticker
    // and show it.
    if (!provider->mistplayInited) {
        sdk::RewardsProgram::SetStickerPosition(xPos, yPos);
        sdk::RewardsProgram::Launch();
        provider->mistplayInited = true;
    }
    sdk::RewardsProgram::SetStickerPosition(xPos, yPos);
    sdk::RewardsProgram::ShowSticker();
    return true;
}

}  // namespace Orvex
