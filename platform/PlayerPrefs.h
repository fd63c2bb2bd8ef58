#pragma once

#include <string>

#include "platform/PreferenceStore.h"

namespace platform {

// The game's static preference calls (PlayerPrefs::SetString("Money", ...)), forwarded to the store bound
// at start-up. Unbound, each call logs an error and returns its default (Save: false). Main thread only.
class PlayerPrefs {
public:
    // Binds `store`, which must outlive the binding; null unbinds.
    static void Bind(PreferenceStore* store);
    static PreferenceStore* Bound();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static bool Save();
};

}  // namespace platform
