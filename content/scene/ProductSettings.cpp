/*
 * Turns the loaded product JSON into a plain struct, so later code deals with typed fields and not
 * with JSON. From reads the top level and the nested objects with the quiet Read helper, which
 * means a missing or mistyped entry gives the fallback and no log line.
 */
#include "content/scene/ProductSettings.h"

#include "content/scene/SceneAssets.h"

#include <algorithm>

namespace content {

ProductSettings ProductSettings::From(const SceneAssets& assets) {
    const nlohmann::json& product = assets.Product();
    const nlohmann::json social = Read<nlohmann::json>(product, "socialPages", nlohmann::json::object());
    ProductSettings settings;
    settings.packageName = Read<std::string>(product, "packageName", "");
    settings.instagramPage = Read<std::string>(social, "instagram", "");
    settings.facebookPage = Read<std::string>(social, "facebook", "");
    settings.links.allowedHosts = Read<std::vector<std::string>>(product, "linkHosts", {});
    // The fallback is the LinkPolicy's own default, so a product file without this entry keeps
    // that page.
    settings.links.storeWebPage = Read<std::string>(product, "storeWebPage", settings.links.storeWebPage);
    const nlohmann::json consent = Read<nlohmann::json>(product, "consent", nlohmann::json::object());
    const nlohmann::json links = Read<nlohmann::json>(consent, "links", nlohmann::json::object());
    settings.consentEnabled = Read<bool>(consent, "enabled", false);
    settings.forceShowConsentWindow = Read<bool>(consent, "forceShowWindow", false);
    settings.consentRegions = Read<std::vector<std::string>>(consent, "regions", {});
    settings.ourAppsAndroidLink = Read<std::string>(links, "ourAppsAndroid", "");
    settings.ourAppsIOSLink = Read<std::string>(links, "ourAppsIOS", "");
    settings.weLink = Read<std::string>(links, "we", "");
    settings.partnersLink = Read<std::string>(links, "partners", "");
    return settings;
}

// The match is exact and case-sensitive: with "DE" listed, "de" gives false. An empty list gives
// false for any region.
bool ProductSettings::ConsentRulesApply(const std::string& region) const {
    return std::ranges::find(consentRegions, region) != consentRegions.end();
}

}  // namespace content
