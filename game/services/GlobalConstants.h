/*
 * Gathers the strings by which the game, its ad placements, analytics and remote configuration
 * refer to the same thing. The text is what other systems match, and it often differs from the
 * member's name, so renaming a member is harmless while editing a string breaks the match. The
 * members are plain character pointers: == between two of them compares addresses, so convert one
 * to std::string to compare text.
 */
#pragma once

namespace Orvex {

// Keys and event names shared across the framework.
struct GlobalConstants {
    // The local save file: base name "LocalSave" plus the save-file serialiser's extension.
    static constexpr const char* LocalSaveFilePath = "LocalSave.json";
    // A bare slot name without an extension, unlike the local file above.
    static constexpr const char* CloudSaveFileName = "CloudSaveDefaultSlot";
    static constexpr const char* CloudSaveModificationDate = "CloudSaveModificationDate";

    // Rewarded-video placements.
    static constexpr const char* RVDoubleSessionCoins = "RV_Double_Session_Coins";
    // The word order differs from the member's: "Offline" stands before "Double".
    static constexpr const char* RVDoubleOfflineCoins = "RV_Offline_Double";
    static constexpr const char* RVTripleSessionCoins = "RV_Offline_Triple";
    static constexpr const char* RVTripleOfflineCoins = "RV_Tripple_Offline_Coins";
    static constexpr const char* RVFreeDepth = "RV_Free_Depth";
    static constexpr const char* RVFreeToy = "RV_Free_Toy";
    static constexpr const char* RVFreeOffline = "RV_Free_Offline";
    static constexpr const char* RVRevive = "RV_Revive";
    static constexpr const char* RVGoldenClaw = "RV_Golden_Claw";

    // Analytics events.
    static constexpr const char* RemoteConfigFetchComplete = "remote_config_fetch_complete";
    static constexpr const char* RemoteConfigSuccessfulFetch = "remote_config_successful_fetch";
    static constexpr const char* FirstOpenForAB = "first_open_for_ab";
    static constexpr const char* RVButtonClick = "rv_button_click";
    static constexpr const char* RewardedVideoClicked = "rewarded_video_clicked";
    static constexpr const char* InterstitialClicked = "interstitial_clicked";
    static constexpr const char* Odo_ad_shown = "odo_ad_shown";
    // Here too the string turns the member's words round: "odo" comes first.
    static constexpr const char* First_odo_shown = "odo_first_shown";

    // Remote configuration keys.
    static constexpr const char* RemoteConfigInterstitialPattern = "InterstitialPattern";
    // The leading underscore belongs to the key; without it another parameter would be asked for.
    static constexpr const char* RemoteConfigMinInterDelay = "_minInterDelay";
    static constexpr const char* RemoteConfigPromoPattern = "PromoPattern";
    static constexpr const char* RemoteConfigPromoChangeTimer = "PromoChangeTimer";
    static constexpr const char* RemoteConfigPromoEnabled = "PromoEnabled";
    // Does not follow the pattern of its neighbours: "Config" stays in the string.
    static constexpr const char* RemoteConfigPromoURL = "ConfigPromoURL";
    static constexpr const char* RemoteSpecialToySpawnChance = "SpecialToySpawnChance";
    static constexpr const char* RemoteBadToySpawnChance = "BadToySpawnChance";
    static constexpr const char* desc_RV = "desc_rv";
    static constexpr const char* Bar_Tap_RV = "bar_tap_rv";
    static constexpr const char* Roulette_rv_placement = "roulette_rv_placement";
    static constexpr const char* Mistplay_show_level = "mistplay_show_level";
    static constexpr const char* DebugMistplay = "debug_mistplay";
    static constexpr const char* rewardedAndroidMax = "rvAndroidMax";
    // MaxManager::SetAdUnits reads the same key through its own literal "rvAndroidMax_2", so a
    // change here must be made there as well.
    static constexpr const char* rewardedAndroidMax_2 = "rvAndroidMax_2";
    static constexpr const char* DebugMax = "debug_max";
    static constexpr const char* specialUserMultiplier = "special_user_multiplier";
    static constexpr const char* specialRVCost = "special_rv_cost";
    // The string puts "odo" first, as do the three that follow.
    static constexpr const char* Allow_odo_ad = "odo_allow_ad";
    static constexpr const char* Toys_above = "odo_toys_above";
    static constexpr const char* Depth_above = "odo_depth_above";
    static constexpr const char* Odo_ad_delay = "odo_ad_delay";

    // Attribution event tokens of the account.
    struct Adjust {
        // An opaque identifier: copy it exactly, since nothing in the code checks it.
        static constexpr const char* RvEventToken = "r7kq2m";
        static constexpr const char* InterstitialEventToken = "i4zt9w";
    };
};

}  // namespace Orvex
