#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

#include "platform/AtomicFile.h"

namespace platform {

// The device's preference store: int, float and string values under string keys, kept in memory and
// written to prefs.json by Save. A key holds one value of one type; reading it as another type gives the
// default (int and float are distinct). Main thread only.
//
// prefs.json is one JSON object: {"Money": "120", "DepthUpgrade": 3, "volume": 0.5}. Ints are whole
// numbers in the 32-bit range, floats are numbers with a fraction or exponent, strings are text. A file
// that breaks these rules is treated as damaged (see AtomicFile), never partly loaded.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "prefs.json";

    // Loads `path` (normally the data folder's prefs.json). A read-only store never writes: Save fails once
    // it has changes.
    PreferenceStore(FileSystem& fs, std::filesystem::path path, FileAccess access = FileAccess::ReadWrite);

    // The value under `key` when it is of that type, else `defaultValue`.
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // Stores the value in memory, replacing what the key held. NaN and infinities are refused (logged).
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes prefs.json atomically. True once it is durable, or when nothing changed since the last load or
    // successful save; false (logged) when the write failed, and the next Save writes again.
    bool Save();

    // Every key and value, as prefs.json holds them.
    const nlohmann::json& Values() const { return _values; }
    // What loading found.
    LoadResult Loaded() const { return _loaded; }

private:
    static bool Parse(std::string_view bytes, nlohmann::json& values, std::string& problem);
    const nlohmann::json* Find(const std::string& key) const;

    AtomicFile _file;
    nlohmann::json _values = nlohmann::json::object();
    LoadResult _loaded = LoadResult::Fresh;
    bool _dirty = false;
};

}  // namespace platform
