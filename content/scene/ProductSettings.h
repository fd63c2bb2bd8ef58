#pragma once

#include "platform/LinkPolicy.h"

#include <string>
#include <vector>

namespace content {

class SceneAssets;

// The product's own settings (assets/product.json): the store package, the publisher's social pages
// and the hosts links may go to. Missing entries read as empty, so a link made from them is refused.
struct ProductSettings {
    std::string packageName;
    std::string instagramPage;
    std::string facebookPage;
    platform::LinkPolicy links;
    // Consent: asked at all, asked even where the rules do not apply, the regions where they apply
    // (two-letter codes: the European Economic Area, the United Kingdom, Switzerland), and the
    // addresses of the consent text's links.
    bool consentEnabled = false;
    bool forceShowConsentWindow = false;
    std::vector<std::string> consentRegions;
    std::string ourAppsAndroidLink;
    std::string ourAppsIOSLink;
    std::string weLink;
    std::string partnersLink;

    // True when the consent rules apply in `region`.
    bool ConsentRulesApply(const std::string& region) const;

    // The store's link to the game's page: "market://details?id=" and the package name.
    std::string StoreLink() const { return "market://details?id=" + packageName; }

    static ProductSettings From(const SceneAssets& assets);
};

}  // namespace content
