#include "content/scene/ProductSettings.h"
#include "content/scene/SceneAssets.h"

#include <gtest/gtest.h>

namespace content {
namespace {

// The product's own links must pass the policy the same settings give, or the buttons open nothing.
TEST(ProductSettingsTest, ShippedLinksAreAllAllowedByTheShippedPolicy) {
    const ProductSettings product = ProductSettings::From(SceneAssets::Load());
    ASSERT_FALSE(product.packageName.empty());
    for (const std::string& link : {product.instagramPage, product.facebookPage, product.StoreLink()}) {
        const platform::ResolvedLink resolved = platform::ResolveLink(link, product.links);
        EXPECT_TRUE(resolved.address) << link << ": " << resolved.refusal;
    }
    EXPECT_EQ(*platform::ResolveLink(product.StoreLink(), product.links).address,
              "https://play.google.com/store/apps/details?id=" + product.packageName);
}

}  // namespace
}  // namespace content
