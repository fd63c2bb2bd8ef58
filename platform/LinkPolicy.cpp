/*
 * Decides whether an external address may be opened and in which form. ResolveLink runs the
 * general checks first (empty, length, characters), then takes one of two paths: an https address
 * goes to ResolveHttps as it stands, while a store link is first rewritten to the store's web page
 * and then meets the same host check. Nothing is kept between calls; the hosts and the store page
 * come from the policy argument.
 */
#include "platform/LinkPolicy.h"

#include <algorithm>
#include <cctype>

namespace platform {
namespace {

constexpr std::string_view kHttps = "https://";
constexpr std::string_view kMarketDetails = "market://details?id=";

bool IsUriCharacter(char c) {
    static constexpr std::string_view kAllowed = "-._~:/?#[]@!$&'()*+,;=%";
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || kAllowed.find(c) != std::string_view::npos;
}

// The sizes are compared first because std::equal reads as many characters from b as a holds.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}

// The host of an https address (its authority up to the port), or empty when it has a user part.
std::string_view HostOf(std::string_view address) {
    std::string_view rest = address.substr(kHttps.size());
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // Text before an '@' can look like a host while the real one follows it, so such an address
    // yields no host.
    if (authority.find('@') != std::string_view::npos) return {};
    return authority.substr(0, authority.find(':'));
}

// With no '&', '?', '/' or '%' accepted, a package name cannot add parameters or path parts to the
// store page it is appended to.
bool IsPackageName(std::string_view name) {
    return !name.empty() && name.size() <= 255 && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.' || c == '_';
    });
}

ResolvedLink Refuse(std::string refusal) {
    return {std::nullopt, std::move(refusal)};
}

ResolvedLink ResolveHttps(std::string_view address, const LinkPolicy& policy) {
    const std::string_view host = HostOf(address);
    if (host.empty()) return Refuse("it names no host, or a user part");
    const bool allowed =
        std::any_of(policy.allowedHosts.begin(), policy.allowedHosts.end(),
                    [&](const std::string& listed) { return EqualsIgnoringCase(listed, host); });
    const bool isStore = StartsWithIgnoringCase(policy.storeWebPage, kHttps) &&
                         EqualsIgnoringCase(HostOf(policy.storeWebPage), host);
    if (!allowed && !isStore) return Refuse("its host is not one the game may open");
    return {std::string(address), {}};
}

}  // namespace

ResolvedLink ResolveLink(std::string_view address, const LinkPolicy& policy) {
    if (address.empty()) return Refuse("it is empty");
    if (address.size() > 2048) return Refuse("it is longer than 2048 characters");
    if (!std::all_of(address.begin(), address.end(), IsUriCharacter))
        return Refuse("it holds a character no address may carry");
    if (StartsWithIgnoringCase(address, kMarketDetails)) {
        std::string_view package = address.substr(kMarketDetails.size());
        if (!IsPackageName(package)) return Refuse("its package name is not one");
        return ResolveHttps(policy.storeWebPage + std::string(package), policy);
    }
    if (!StartsWithIgnoringCase(address, kHttps))
        return Refuse("only https and the store's market links are opened");
    return ResolveHttps(address, policy);
}

}  // namespace platform
