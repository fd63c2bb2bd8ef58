#include "content/scene/ProductSettings.h"

#include "content/scene/SceneAssets.h"

namespace content {

ProductSettings ProductSettings::From(const SceneAssets& assets) {
    const nlohmann::json& product = assets.Product();
    const nlohmann::json social = Read<nlohmann::json>(product, "socialPages", nlohmann::json::object());
    ProductSettings settings;
    settings.packageName = Read<std::string>(product, "packageName", "");
    settings.instagramPage = Read<std::string>(social, "instagram", "");
    settings.facebookPage = Read<std::string>(social, "facebook", "");
    settings.links.allowedHosts = Read<std::vector<std::string>>(product, "linkHosts", {});
    settings.links.storeWebPage = Read<std::string>(product, "storeWebPage", settings.links.storeWebPage);
    return settings;
}

}  // namespace content
