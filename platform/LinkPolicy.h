#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Which external addresses the game may open, from the product's settings.
struct LinkPolicy {
    // Hosts an https address may name, compared without case ("www.instagram.com").
    std::vector<std::string> allowedHosts;
    // The store's web page for a package; the package name is appended. Its host is allowed too.
    std::string storeWebPage = "https://play.google.com/store/apps/details?id=";
};

// The address to hand to the opener for `address`, or why it is refused.
struct ResolvedLink {
    std::optional<std::string> address;  // set exactly when the link may be opened
    std::string refusal;                 // readable cause when it may not
};

// Checks `address` against `policy`: an https address with an allowed host, no user part, and only
// the characters a URI may carry; or the store's "market://details?id=PACKAGE" form, mapped to the
// store's web page. Everything else is refused.
ResolvedLink ResolveLink(std::string_view address, const LinkPolicy& policy);

}  // namespace platform
