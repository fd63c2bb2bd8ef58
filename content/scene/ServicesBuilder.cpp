/*
 * Sets up the boot scene's services from the product settings. Build first hands the link policy
 * to the platform layer, then creates an inactive root object, hangs one child object per service
 * under it and gathers the pointers in the provider's scene data. The ServiceProvider component is
 * added once all of them exist, and activation comes last because it starts the boot. A new
 * service therefore has to be created before the provider component is added.
 */
#include "content/scene/ServicesBuilder.h"

#include "content/scene/ProductSettings.h"
#include "content/scene/SceneAssets.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "game/services/AdsProviderMax.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/DateTimeModule.h"
#include "game/services/FirebaseInitializer.h"
#include "game/services/GameServicesProvider.h"
#include "game/services/InternetChecker.h"
#include "game/services/MaxManager.h"
#include "game/services/Preloader.h"
#include "game/services/RemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/TimeProvider.h"
#include "platform/DeviceInfo.h"
#include "platform/LinkOpener.h"

#include <string>

namespace content {

namespace {

// Creates a child object under the provider and returns the component of type T added to it. The
// parenting is what carries each service along when the provider is kept across scene loads.
template <class T>
T* AddService(engine::GameObject* provider, const std::string& name) {
    return engine::GameObject::Create(name, provider->GetTransform())->AddComponent<T>();
}

// The MaxManager shares the ads provider's object instead of getting a child of its own. Build
// reads it back through `ads->maxManager`.
Orvex::AdsProviderMax* AddAds(engine::GameObject* provider) {
    auto* ads = AddService<Orvex::AdsProviderMax>(provider, "AdsProviderMax");
    ads->maxManager = ads->GetGameObject()->AddComponent<Orvex::MaxManager>();
    return ads;
}

Orvex::AnalyticsProvider* AddAnalytics(engine::GameObject* provider, const ProductSettings& product) {
    auto* analytics = AddService<Orvex::AnalyticsProvider>(provider, "AnalyticsProvider");
    analytics->SetSettings({._tenjinApiKey = {},
                            ._gdprConsentEnabled = product.consentEnabled,
                            ._forceShowGdprWindow = product.forceShowConsentWindow});
    return analytics;
}

}  // namespace

Orvex::ServiceProvider* ServicesBuilder::Build(engine::Scene& scene) {
    const ProductSettings product = ProductSettings::From(SceneAssets::Load());
    platform::LinkOpener::SetPolicy(product.links);
    engine::GameObject* object = scene.CreateGameObject("ServiceProvider");
    // Held inactive until every reference is set: the provider starts the boot in its creation step.
    object->SetActive(false);
    object->AddComponent<Orvex::InternetChecker>();
    // Built ahead of the scene data because two fields need it: `ads` itself and the manager it
    // holds.
    Orvex::AdsProviderMax* ads = AddAds(object);
    const Orvex::ServiceProvider::SceneData data{
        .preloader = AddService<Orvex::Preloader>(object, "Preloader"),
        .firebaseInitializer = AddService<Orvex::FirebaseInitializer>(object, "FirebaseInitializer"),
        .analytics = AddAnalytics(object, product),
        .remoteConfig = AddService<Orvex::RemoteConfigProvider>(object, "RemoteConfigProvider"),
        .gameServices = AddService<Orvex::GameServicesProvider>(object, "GameServicesProvider"),
        .dateTimeModule = AddService<Orvex::DateTimeModule>(object, "DateTimeModule"),
        .ads = ads,
        .maxManager = ads->maxManager,
        .timeProvider = AddService<Orvex::TimeProvider>(object, "TimeProvider"),
        .utilizePreloaderScene = true,
        .gdprApplicable = product.ConsentRulesApply(platform::DeviceInfo::RegionCode()),
    };
    auto* provider = object->AddComponent<Orvex::ServiceProvider>(data);
    provider->SetDontDestroyOnLoad(true);
    object->SetActive(true);
    return provider;
}

}  // namespace content
