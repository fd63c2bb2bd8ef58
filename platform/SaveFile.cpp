/*
 * Keeps a save as a JSON object of values in memory, wrapped on disk in an outer object that also
 * carries the format number. Bytes from the file and bytes given to FromBytes pass through the
 * same Parse, which replaces _values only when the outer shape is right. Changes set _dirty, and
 * Sync writes only while it is set. The kind of each value is checked not at load but when TryLoad
 * asks for a type.
 */
#include "platform/SaveFile.h"

#include "engine/runtime/Log.h"

namespace platform {

SaveFile::SaveFile(FileSystem& fs, std::filesystem::path path, FileAccess access)
    : _file(fs, std::move(path), access) {
    _loaded = _file.Load(
        [this](std::string_view bytes, std::string& problem) { return Parse(bytes, _values, problem); });
    // A save that came from the backup, or from nothing after damage, must reach the file on the next Sync.
    _dirty = _loaded == LoadResult::Backup || _loaded == LoadResult::Lost;
}

void SaveFile::DeleteKey(const std::string& key) {
    if (_values.erase(key) > 0) _dirty = true;
}

// The sorted order comes from nlohmann::json, whose default object is a map ordered by key.
std::vector<std::string> SaveFile::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(_values.size());
    for (const auto& [key, value] : _values.items()) keys.push_back(key);
    return keys;
}

bool SaveFile::Sync() {
    if (!_dirty) return true;
    if (!_file.Save(ToBytes())) return false;
    _dirty = false;
    return true;
}

std::string SaveFile::ToBytes() const { return JsonFileText({{"format", kFormat}, {"values", _values}}); }

bool SaveFile::FromBytes(std::string_view bytes) {
    std::string problem;
    if (!Parse(bytes, _values, problem)) {
        engine::Log::Error(engine::Log::Format("Save data not loaded, the save is unchanged: {}", problem));
        return false;
    }
    // The new values exist only in memory until the next Sync, which this flag makes write them.
    _dirty = true;
    return true;
}

bool SaveFile::Parse(std::string_view bytes, nlohmann::json& values, std::string& problem) {
    nlohmann::json parsed;
    if (!ParseJson(bytes, parsed, problem)) return false;
    if (!parsed.is_object()) {
        problem = engine::Log::Format("the file holds {}, not a save object", JsonKindName(parsed));
        return false;
    }
    // Extra members are refused, not dropped: ToBytes writes only these two, so the next Sync
    // would lose them.
    for (const auto& [member, value] : parsed.items()) {
        if (member != "format" && member != "values") {
            problem = engine::Log::Format("unexpected member \"{}\"", member);
            return false;
        }
    }
    auto format = parsed.find("format");
    // Testing for the end first keeps the later tests from dereferencing it. A format of 1.0 is
    // refused too, as it is not an integer.
    if (format == parsed.end() || !format->is_number_integer() || *format != kFormat) {
        problem = format == parsed.end()
                      ? std::string("no \"format\" member")
                      : engine::Log::Format("format {} is not one this version reads (it reads {})",
                                            format->dump(), kFormat);
        return false;
    }
    auto found = parsed.find("values");
    if (found == parsed.end() || !found->is_object()) {
        problem = found == parsed.end()
                      ? std::string("no \"values\" member")
                      : engine::Log::Format("\"values\" holds {}, not an object", JsonKindName(*found));
        return false;
    }
    values = std::move(*found);
    return true;
}

void SaveFile::Store(const std::string& key, nlohmann::json value) {
    _values[key] = std::move(value);
    _dirty = true;
}

// Load calls this only for a key that is present with an unsuitable value; an absent key gives the
// default silently.
void SaveFile::WarnMismatch(const std::string& problem) const {
    engine::Log::Warning(
        engine::Log::Format("{}: {}; using the default", _file.Path().filename().string(), problem));
}

// Save returns through here before Store, so the old value and _dirty are untouched.
void SaveFile::RefuseNonFinite(const std::string& key) const {
    engine::Log::Error(
        engine::Log::Format("Save value \"{}\" not stored: NaN and infinities cannot be saved", key));
}

std::string SaveFile::Mismatch(const std::string& key, const nlohmann::json& value, std::string_view wanted) {
    return engine::Log::Format("key \"{}\" holds {}, not {}", key, JsonKindName(value), wanted);
}

}  // namespace platform
