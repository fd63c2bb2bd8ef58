/*
 * Splits a remote list of names at its semicolons and sends the pieces to analytics one by one,
 * provided a remote switch is on.
 */
#include "game/core/CheatEncryptedEvents.h"

#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"

namespace Zentrik {

void CheatEncryptedEvents::ShowDebuggerWindow() {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    if (remote == nullptr || remote->GetParameter("activate_event_zone") != "1") return;
    const std::string events = remote->GetParameter("encrypted_events");
    parsedEncypted.clear();
    std::size_t start = 0;
    for (std::size_t at = events.find(';'); at != std::string::npos; at = events.find(';', start)) {
        parsedEncypted.push_back(events.substr(start, at - start));
        start = at + 1;
    }
    // The loop stops at the last separator, so the tail is added here: "a;b" gives two names, and
    // a text without any semicolon gives one.
    parsedEncypted.push_back(events.substr(start));
    Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics();
    if (analytics == nullptr) return;
    for (const std::string& name : parsedEncypted) analytics->SendEventToTenjin(name);
}

}  // namespace Zentrik
