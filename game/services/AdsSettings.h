#pragma once

#include <string>

namespace Orvex {

// The advertising settings asset. Only BannerDisabled is read while the game runs; the ad units in
// use come from remote configuration, whose defaults hold the same Android identifiers.
class AdsSettings {
public:
    std::string _interstitialAndroid = "a4c123b1612dd272";
    std::string _rVAndroid = "36b3216fdaeeb975";
    std::string _bannerAndroid = "d1371c17149d4395";
    std::string _interstitialIOS = "5e0c71a9d2b84f36";
    std::string _rVIOS = "c93f1d07ae4b2268";
    std::string _bannerIOS = "7b2a94e0f1c6d853";
    std::string _admobAppIdAndroid = "ca-app-pub-4817250936142507~3390417765";
    std::string _admobAppIdIOS = "ca-app-pub-4817250936142507~8721094436";
    std::string _sdkKey =
        "EqV8ib8HDy88YtDtXbiufMdI8X2Y4rUmer_BH3M1XS0DRdJuPnBIKpi99lSi0tcL21pffWQJEeNajnez0LHtfR";
    bool _bannerDisabled = false;

    // The Android units: this build stands in for the Android one.
    const std::string& InterAdUnitID() const { return _interstitialAndroid; }
    const std::string& RVAdUnitID() const { return _rVAndroid; }
    const std::string& BannerAdUnitID() const { return _bannerAndroid; }
    const std::string& SdkKey() const { return _sdkKey; }
    bool BannerDisabled() const { return _bannerDisabled; }
};

}  // namespace Orvex
