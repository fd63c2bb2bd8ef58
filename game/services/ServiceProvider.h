#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "game/ui/MonoSingleton.h"

namespace Orvex {

class AdsProvider;
class AnalyticsProvider;
class BaseFirebaseInitializer;
class BaseGameServicesProvider;
class BaseRemoteConfigProvider;
class DateTimeModule;
class InternetChecker;
class MaxManager;
class Preloader;
class TimeProvider;

// The framework's service locator and the owner of the start-up sequence. Lives on a boot-scene
// object beside the connectivity checker and survives the change to the game scene.
class ServiceProvider : public MonoSingleton<ServiceProvider> {
public:
    static constexpr float FETCH_COMPLETE_TIMEOUT = 5.0f;  // seconds of real time
    static constexpr const char* TenjinGdprConsentGrantedKey = "gdpr_can_send_tenjin";
    static constexpr const char* AnalyticsGdprConsentGrantedKey = "gdpr_can_send_analytics";
    static constexpr const char* AdsGdprConsentGrantedKey = "gdpr_can_atribute_ads";
    static constexpr const char* GdprConsentDialogWasShownOnStartupKey = "gdpr_consent_was_shown";
    static constexpr const char* FirstOpenTimeKey = "custom_first_open_time";

    // Scene data; the services live on objects of the boot scene that survive scene changes. Each
    // service may be null: its accessor answers null and its part of the start-up is left out.
    struct SceneData {
        Orvex::Preloader* preloader = nullptr;
        BaseFirebaseInitializer* firebaseInitializer = nullptr;
        AnalyticsProvider* analytics = nullptr;
        BaseRemoteConfigProvider* remoteConfig = nullptr;
        BaseGameServicesProvider* gameServices = nullptr;
        Orvex::DateTimeModule* dateTimeModule = nullptr;
        AdsProvider* ads = nullptr;
        Orvex::MaxManager* maxManager = nullptr;  // the ad SDK's unit manager behind `ads`
        Orvex::TimeProvider* timeProvider = nullptr;
        bool utilizePreloaderScene = true;
        bool gdprApplicable = false;
    };

    ServiceProvider() = default;
    explicit ServiceProvider(const SceneData& data) : _scene(data) {}

    // The live instance's services; null when no service provider exists.
    static AnalyticsProvider* Analytics();
    static AdsProvider* Ads();
    static BaseRemoteConfigProvider* RemoteConfig();
    static BaseGameServicesProvider* GameServices();
    static Orvex::DateTimeModule* DateTimeModule();
    static BaseFirebaseInitializer* FirebaseInitializer();
    static Orvex::TimeProvider* TimeProvider();
    static Orvex::Preloader* Preloader();
    static Orvex::MaxManager* Max();

    bool GdprApplicable() const { return _scene.gdprApplicable; }
    bool GdprConsentEnabled() const;
    bool GdprAnalyticsConsentGranted() const;
    void SetGdprAnalyticsConsentGranted(bool granted);
    bool GdprTenjinConsentGranted() const;
    void SetGdprTenjinConsentGranted(bool granted);
    bool GdprPersonalizedAdsConsentGranted() const;
    void SetGdprPersonalizedAdsConsentGranted(bool granted);
    bool NeedShowGdprConsentDialogOnStartup() const;
    // True once the start-up consent check has completed.
    bool GdprRequestCompleted() const { return _gdprRequestCompleted; }
    // Fired once when the consent check completes.
    engine::Event<> GdprRequestCompletedEvent;

    // Shows the rewards-program sticker at (xPos, yPos) percent when allowed; false otherwise or
    // without a service provider.
    static bool ShowMistplay(float xPos, float yPos);
    bool mistplayInited = false;

    // True once the boot routine has run to its end.
    bool BootFinished() const { return _bootFinished; }

protected:
    void Init() override;

private:
    static ServiceProvider* Live();
    bool ConsentRulesInForce() const { return _scene.gdprApplicable && GdprConsentEnabled(); }
    engine::Routine Boot();
    engine::Routine GdprRequest();
    engine::Routine FetchTimeout();
    void UnlockSceneActivation();
    void AddProgress(float value);
    void RecordFirstOpen();
    void OnFirebaseInitializationFinished(bool success);

    SceneData _scene;
    bool _gdprRequestCompleted = false;
    bool _bootFinished = false;
    engine::Subscription _firebaseSubscription;
    engine::Subscription _fetchSubscription;
};

}  // namespace Orvex
