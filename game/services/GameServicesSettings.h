#pragma once

#include <string>

namespace Orvex {

// Settings asset of the game services provider.
struct GameServicesSettings {
    bool _authenticateOnStart = true;
    std::string _leaderboardIDAndroid = "CgkI7tGqz4gYEAIQAQ";
    std::string _leaderboardIDIOS = "zentrik.depth.leaderboard";
    bool _showLeaderboardUI = false;
    bool _enableCloudSave = false;

    bool AuthenticateOnStart() const { return _authenticateOnStart; }
    bool ShowLeaderboardUI() const { return _showLeaderboardUI; }
    bool CloudSaveEnabled() const { return _enableCloudSave; }
    // The Android or iPhone leaderboard; "Editor" on this desktop build.
    std::string DefaultLeaderboardsId() const { return "Editor"; }
};

}  // namespace Orvex
