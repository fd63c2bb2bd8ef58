/*
 * Holds preferences as one JSON object in memory and moves them to and from disk through _file.
 * Loading checks every value before any reaches _values, so the getters can convert without range
 * checks of their own. Setters and deletions change only _values and set _dirty; Save writes the
 * whole object when that flag is set. _values has to stay a JSON object throughout, as lookup,
 * insertion and erasure by key depend on it.
 */
#include "platform/PreferenceStore.h"

#include <cmath>
#include <limits>

#include "engine/runtime/Log.h"
#include "platform/JsonValues.h"

namespace platform {
namespace {

// The unsigned case goes first because a huge unsigned number also counts as an integer and would
// wrap in get<int64_t>: 18446744073709551615 would become -1 and pass.
bool IsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= std::numeric_limits<int>::max();
    return value.is_number_integer() && std::in_range<int>(value.get<int64_t>());
}

// A finite double can still exceed a float: 1e39 is refused here, which keeps the narrowing cast
// in GetFloat in range.
bool IsFloat(const nlohmann::json& value) {
    return value.is_number_float() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// Empty when `value` is a preference, else why not.
std::string ValueProblem(const std::string& key, const nlohmann::json& value) {
    if (value.is_string() || IsInt(value) || IsFloat(value)) return {};
    // IsInt has already refused this value, so an integer that gets here is out of range.
    if (value.is_number_integer()) {
        return engine::Log::Format("key \"{}\" holds {}, outside the int range", key, value.dump());
    }
    if (value.is_number_float()) {
        return engine::Log::Format("key \"{}\" holds {}, outside the float range", key, value.dump());
    }
    return engine::Log::Format(
        "key \"{}\" holds {}; a preference is a whole number, a number with a fraction or text", key,
        JsonKindName(value));
}

}  // namespace

PreferenceStore::PreferenceStore(FileSystem& fs, std::filesystem::path path, FileAccess access)
    : _file(fs, std::move(path), access) {
    // Parse assigns to _values only on success, so content it refuses leaves the empty object in
    // place.
    _loaded = _file.Load(
        [this](std::string_view bytes, std::string& problem) { return Parse(bytes, _values, problem); });
    // A store that came from the backup, or from nothing after damage, must reach prefs.json on the next
    // Save.
    _dirty = _loaded == LoadResult::Backup || _loaded == LoadResult::Lost;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_number_integer() ? value->get<int>() : defaultValue;
}

// A stored 3 is an integer, so it gives the default here, not 3.0.
float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_number_float() ? static_cast<float>(value->get<double>())
                                                        : defaultValue;
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const nlohmann::json* value = Find(key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : defaultValue;
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    _values[key] = value;
    _dirty = true;
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    // A refusal leaves the key's old value and _dirty as they were.
    if (!std::isfinite(value)) {
        engine::Log::Error(
            engine::Log::Format("Preference \"{}\" not set: {} is not a finite number", key, value));
        return;
    }
    _values[key] = FloatAsJsonNumber(value);
    _dirty = true;
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    _values[key] = value;
    _dirty = true;
}

bool PreferenceStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

void PreferenceStore::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) _dirty = true;
}

void PreferenceStore::DeleteAll() {
    // Tested before the values are replaced; an already empty store needs no write.
    if (!_values.empty()) _dirty = true;
    _values = nlohmann::json::object();
}

bool PreferenceStore::Save() {
    if (!_dirty) return true;
    if (!_file.Save(JsonFileText(_values))) return false;
    _dirty = false;
    return true;
}

bool PreferenceStore::Parse(std::string_view bytes, nlohmann::json& values, std::string& problem) {
    nlohmann::json parsed;
    if (!ParseJson(bytes, parsed, problem)) return false;
    if (!parsed.is_object()) {
        problem =
            engine::Log::Format("the file holds {}, not an object of preferences", JsonKindName(parsed));
        return false;
    }
    for (const auto& [key, value] : parsed.items()) {
        problem = ValueProblem(key, value);
        if (!problem.empty()) return false;
    }
    values = std::move(parsed);
    return true;
}

// The pointer leads into _values, so it must not be kept past a deletion or a replacement of the
// values.
const nlohmann::json* PreferenceStore::Find(const std::string& key) const {
    auto found = _values.find(key);
    return found != _values.end() ? &*found : nullptr;
}

}  // namespace platform
