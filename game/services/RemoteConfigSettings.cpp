/*
 * Holds the fallback texts for remote values in a list built the first time it is needed. Lookups
 * and additions both go through Parameters first, so neither can meet an unbuilt list. Additions
 * do not overwrite: the first value given for a key is the one that Find returns.
 */
#include "game/services/RemoteConfigSettings.h"

#include "engine/runtime/Log.h"
#include "game/services/GlobalConstants.h"

#include <algorithm>

namespace Orvex {

const RemoteConfigSettings::Dictionary& RemoteConfigSettings::Parameters() {
    if (!_parametersDictionary) InitParametersDictionary();
    return *_parametersDictionary;
}

// Searches from the front and returns a copy, so the result stays valid when later additions make
// the vector move its entries.
std::optional<std::string> RemoteConfigSettings::Find(const std::string& key) {
    const Dictionary& parameters = Parameters();
    auto found = std::find_if(parameters.begin(), parameters.end(),
                              [&](const auto& entry) { return entry.first == key; });
    if (found == parameters.end()) return std::nullopt;
    return found->second;
}

void RemoteConfigSettings::AddDefaultParameter(const std::string& key, const std::string& value) {
    // Makes sure the list exists before the emplace_back below dereferences the optional.
    Parameters();
    if (Find(key)) {
        engine::Log::Error("RemoteConfigSettings: You are trying to add parameter with \"" + key +
                           "\" key, but it already exists!");
        return;
    }
    // Appending may reallocate the vector, so iterators and element references taken from
    // Parameters earlier must not be used afterwards.
    _parametersDictionary->emplace_back(key, value);
}

void RemoteConfigSettings::AddDefaultParameters(const Dictionary& parameters) {
    // Each pair is checked on its own: a key already present is logged and skipped while the rest
    // are still added. If a key occurs twice in the batch, its first value wins.
    for (const auto& [key, value] : parameters) AddDefaultParameter(key, value);
}

// Assigns the whole list, so calling it again would discard defaults added since; Parameters
// prevents that by calling it only while the optional is empty.
void RemoteConfigSettings::InitParametersDictionary() {
    using G = GlobalConstants;
    // Numbers and switches are written as text too, since readers convert them, as OdeeoController
    // does with RemoteInt. This literal bypasses the duplicate check in AddDefaultParameter, so a
    // new row needs a key not yet used: Find would return the earlier row, and the map built in
    // RemoteConfigProvider::Init would likewise keep the first.
    _parametersDictionary = Dictionary{
        {G::RemoteConfigInterstitialPattern, "2;2"},
        {G::RemoteConfigMinInterDelay, "30"},
        {G::RemoteConfigPromoPattern, "ropeflick;frostdash;ringduel;zentrik"},
        {G::RemoteConfigPromoChangeTimer, "60"},
        {G::RemoteConfigPromoEnabled, "0"},
        {G::RemoteConfigPromoURL, "https://zentrik-games.github.io/promo/config.json"},
        {G::RemoteSpecialToySpawnChance, "20"},
        {G::RemoteBadToySpawnChance, "30"},
        {G::desc_RV, "2"},
        {G::Bar_Tap_RV, "3"},
        {"activate_event_zone", "0"},
        {"activate_cheat_zone", "0"},
        {"allow_bannerinter", "1"},
        {G::Roulette_rv_placement, "1"},
        {G::Mistplay_show_level, "3"},
        {G::DebugMistplay, "1"},
        {"interAndroidMax", "a4c123b1612dd272"},
        {"bannerAndroidMax", "d1371c17149d4395"},
        {G::rewardedAndroidMax, "36b3216fdaeeb975"},
        {"bannerAndroidMax_2", "729fae923d5a4fd1"},
        {"interAndroidMax_2", "2aabfe228f219e9c"},
        {G::rewardedAndroidMax_2, "b0eb53f16947ccf2"},
        {"nextAdUnitFrequency", "2"},
        {G::DebugMax, "0"},
        {"sessionBackgroundThreshold", "2"},
        {"special_ad_offer_enabled", "1"},
        {G::specialUserMultiplier, "10"},
        {G::specialRVCost, "0,01"},
        {"installReffererEnabled", "0"},
        {"encrypted_events",
         "k2z9ri19r0wyojfljooa;5lqsaj08xui6d39zzzzg;4zdmen2khvdgaj8gxben;yjqwx4hh5344tfjgvq4k;"
         "7bn7xj8b7tfq7xkwo886;vompzom75wbbr4qmw2wx;fogo4mvn4a4wfhym4l1v;fz3zfkkibj3j4wj99iba"},
        {G::Allow_odo_ad, "0"},
        {G::Toys_above, "65"},
        {G::Depth_above, "250"},
        {G::Odo_ad_delay, "60"},
        {"depth_reached_700", "34d66086-97a8-d41b-ed44-0e50454f31af"},
        {"depth_reached_1000", "3176813e-02ea-68ef-786e-4d3cea27d269"},
        {"depth_reached_2000", "34b484e7-3cf5-75dc-ad6b-a2b0aee0ca92"},
        {"depth_reached_3900", "37328815-84d8-c4fa-2815-d2802827283e"},
        {"depth_reached_5000", "0ad84173-5815-6996-9e58-b081006f7e3d"},
        {"depth_reached_7000", "fc967a64-cb14-028d-512c-9791e558e08b"},
        {"depth_reached_8000", "aa7196b5-0ac2-f867-0282-4c1c099724ca"},
        {"depth_reached_10000", "f4941d40-7201-4b3c-e107-f80e222f8287"},
    };
}

}  // namespace Orvex
