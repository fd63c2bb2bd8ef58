#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/AtomicFile.h"
#include "platform/JsonValues.h"

namespace platform {

// A save file: typed values under string keys, kept in memory and written whole, atomically, by Sync.
// Main thread only.
//
// File format, UTF-8 JSON:
//   {"format": 1, "values": {"gameCount": 12, "SyncedToCloud": true, "volume": 0.8, "SyncHashSet": ["a"]}}
// A value's JSON kind is its type:
//   bool                        true or false
//   int, int64_t (any integer)  a whole number
//   float, double               a number with a fraction or an exponent (floats in their shortest form)
//   std::string                 text
//   anything else               its JSON form: nlohmann::json itself, or any type with to_json/from_json
//                               (lists, maps, records)
// A whole number also reads as any integer type it fits and as float or double; a number with a fraction
// reads only as float or double. A file that is not this shape is damaged (see AtomicFile).
class SaveFile {
public:
    static constexpr const char* kExtension = ".json";
    static constexpr int kFormat = 1;

    // Loads `path`. A read-only save file never writes: Sync fails once it has changes.
    SaveFile(FileSystem& fs, std::filesystem::path path, FileAccess access = FileAccess::ReadWrite);

    // The value under `key` as T; `defaultValue` when absent, or (with a logged warning) of another type.
    template <class T>
    T Load(const std::string& key, const T& defaultValue) const;
    // The value as T; nullopt when absent or of another type, and then `problem` (if given) says which.
    template <class T>
    std::optional<T> TryLoad(const std::string& key, std::string* problem = nullptr) const;
    // Stores `value` in memory under `key`, replacing any value of any type. NaN and infinities are refused
    // (logged): JSON cannot hold them.
    template <class T>
    void Save(const std::string& key, const T& value);

    bool KeyExists(const std::string& key) const { return _values.contains(key); }
    void DeleteKey(const std::string& key);
    // Every key, sorted.
    std::vector<std::string> Keys() const;

    // Writes the file atomically. True once it is durable, or when nothing changed since the last load or
    // successful sync; false (logged) when the write failed, and the next Sync writes again.
    bool Sync();

    // The whole save in its file form.
    std::string ToBytes() const;
    // Replaces every value by those of `bytes` (as ToBytes gives them); false, logged, and nothing changed
    // when they are not a save.
    bool FromBytes(std::string_view bytes);

    // Every key and value, as the file holds them.
    const nlohmann::json& Values() const { return _values; }
    LoadResult Loaded() const { return _loaded; }

private:
    static bool Parse(std::string_view bytes, nlohmann::json& values, std::string& problem);
    void Store(const std::string& key, nlohmann::json value);
    void WarnMismatch(const std::string& problem) const;
    void RefuseNonFinite(const std::string& key) const;
    static std::string Mismatch(const std::string& key, const nlohmann::json& value, std::string_view wanted);

    template <class T>
    static std::optional<T> Convert(const nlohmann::json& value);
    template <class T>
    static constexpr std::string_view TypeName();

    AtomicFile _file;
    nlohmann::json _values = nlohmann::json::object();
    LoadResult _loaded = LoadResult::Fresh;
    bool _dirty = false;
};

template <class T>
T SaveFile::Load(const std::string& key, const T& defaultValue) const {
    std::string problem;
    std::optional<T> value = TryLoad<T>(key, &problem);
    if (value) return *std::move(value);
    if (!problem.empty()) WarnMismatch(problem);
    return defaultValue;
}

template <class T>
std::optional<T> SaveFile::TryLoad(const std::string& key, std::string* problem) const {
    auto found = _values.find(key);
    if (found == _values.end()) return std::nullopt;
    if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                  std::is_same_v<T, nlohmann::json>) {
        std::optional<T> value = Convert<T>(*found);
        if (!value && problem != nullptr) *problem = Mismatch(key, *found, TypeName<T>());
        return value;
    } else {
        try {
            return found->get<T>();
        } catch (const nlohmann::json::exception& error) {
            if (problem != nullptr) {
                *problem = Mismatch(key, *found, "the record asked for: " + JsonErrorText(error));
            }
            return std::nullopt;
        }
    }
}

template <class T>
void SaveFile::Save(const std::string& key, const T& value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(value)) return RefuseNonFinite(key);
        Store(key, std::is_same_v<T, float> ? FloatAsJsonNumber(static_cast<float>(value))
                                            : static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        Store(key, std::string(std::string_view(value)));
    } else {
        Store(key, nlohmann::json(value));
    }
}

template <class T>
std::optional<T> SaveFile::Convert(const nlohmann::json& value) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        return value;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (value.is_boolean()) return value.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (value.is_number_unsigned() && std::in_range<T>(value.get<uint64_t>())) return value.get<T>();
        if (value.is_number_integer() && std::in_range<T>(value.get<int64_t>())) return value.get<T>();
    } else if constexpr (std::is_floating_point_v<T>) {
        if (value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<T>::max()) {
            return static_cast<T>(value.get<double>());
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (value.is_string()) return value.get<std::string>();
    }
    return std::nullopt;
}

template <class T>
constexpr std::string_view SaveFile::TypeName() {
    if constexpr (std::is_same_v<T, bool>) return "bool";
    if constexpr (std::is_same_v<T, std::string>) return "string";
    if constexpr (std::is_floating_point_v<T>) return std::is_same_v<T, float> ? "float" : "double";
    if constexpr (std::is_same_v<T, int32_t>) return "int";
    if constexpr (std::is_same_v<T, int64_t>) return "long";
    if constexpr (std::is_integral_v<T>) return "integer of this size";
    return "JSON value";
}

}  // namespace platform
