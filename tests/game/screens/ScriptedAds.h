#pragma once

#include "game/services/AdsProvider.h"

#include <string>
#include <utility>
#include <vector>

namespace Zentrik::test {

// An ads provider whose rewarded video the test holds ready or not, and answers by hand.
class ScriptedAds final : public Orvex::AdsProvider {
public:
    // Polled by the provider's Update: RVAvailable follows it one frame later.
    bool videoReady = true;
    // Placements asked for, in order.
    std::vector<std::string> placements;

    void ShowRV(const std::string& placement, RVCallback onClosed, const std::string& = {},
                std::optional<int> = std::nullopt) override {
        placements.push_back(placement);
        _pending = std::move(onClosed);
    }
    bool VideoPlaying() const { return static_cast<bool>(_pending); }
    // Closes the video asked for last, with or without its reward.
    void Close(bool rewardReceived) {
        if (RVCallback callback = std::exchange(_pending, nullptr)) callback(rewardReceived);
    }

protected:
    bool RewardedVideoReady() const override { return videoReady; }

private:
    RVCallback _pending;
};

}  // namespace Zentrik::test
