#pragma once

#include "platform/LinkPolicy.h"

#include <string>

namespace content {

class SceneAssets;

// The product's own settings (assets/product.json): the store package, the publisher's social pages
// and the hosts links may go to. Missing entries read as empty, so a link made from them is refused.
struct ProductSettings {
    std::string packageName;
    std::string instagramPage;
    std::string facebookPage;
    platform::LinkPolicy links;

    // The store's link to the game's page: "market://details?id=" and the package name.
    std::string StoreLink() const { return "market://details?id=" + packageName; }

    static ProductSettings From(const SceneAssets& assets);
};

}  // namespace content
