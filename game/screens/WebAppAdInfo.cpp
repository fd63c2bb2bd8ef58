/*
 * Converts a promotion entry between JSON and WebAppAdInfo. Read checks the object, the version,
 * the texts and finally the id, and stops at the first failure with one message in `problem`.
 * to_json writes the same keys, so a stored entry can go back through Read.
 */
#include "game/screens/WebAppAdInfo.h"

#include <algorithm>

namespace Zentrik {

namespace {

// Returns whether reading may go on, which is not the same as whether a text was found: an absent
// optional key gives true and leaves `into` untouched. A key that is present with another type,
// null included, fails even when optional. `json` must be an object, which Read checks first.
bool ReadText(const nlohmann::json& json, const char* key, bool required, std::string& into,
              std::string& problem) {
    const auto found = json.find(key);
    if (found == json.end()) {
        if (required) problem = std::string("no \"") + key + "\"";
        return !required;
    }
    if (!found->is_string()) {
        problem = std::string("\"") + key + "\" is not a text";
        return false;
    }
    into = found->get<std::string>();
    return true;
}

}  // namespace

std::optional<WebAppAdInfo> WebAppAdInfo::Read(const nlohmann::json& json, std::string& problem) {
    if (!json.is_object()) {
        problem = "the entry is not an object";
        return std::nullopt;
    }
    WebAppAdInfo info;
    const auto version = json.find("Version");
    // A text such as "3" or a fraction such as 3.0 is refused; only a JSON integer passes.
    if (version == json.end() || !version->is_number_integer()) {
        problem = "\"Version\" is missing or not an integer";
        return std::nullopt;
    }
    info.Version = version->get<int>();
    // The && chain stops at the first failing field, so `problem` names that field and is not
    // overwritten by later ones.
    const bool complete = ReadText(json, "Id", true, info.Id, problem) &&
                          ReadText(json, "Name", true, info.Name, problem) &&
                          ReadText(json, "VideoURL", true, info.VideoURL, problem) &&
                          ReadText(json, "AndroidURL", true, info.AndroidURL, problem) &&
                          ReadText(json, "AndroidTenjinURL", true, info.AndroidTenjinURL, problem) &&
                          ReadText(json, "AppleURL", false, info.AppleURL, problem) &&
                          ReadText(json, "AppleTenjinURL", false, info.AppleTenjinURL, problem);
    if (!complete) return std::nullopt;
    if (!IsValidId(info.Id)) {
        problem = "the id \"" + info.Id + "\" may not name a file";
        return std::nullopt;
    }
    return info;
}

// The allowed set has no dot, slash or space, so an id cannot carry a path or an extension:
// "my-game_2" passes, "../a" does not. Explicit ASCII ranges keep the result independent of the
// locale.
bool WebAppAdInfo::IsValidId(const std::string& id) {
    const auto allowed = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    };
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), allowed);
}

// The Apple fields are written even when empty; Read accepts an empty text as well as an absent
// key.
void to_json(nlohmann::json& json, const WebAppAdInfo& info) {
    json = {{"Id", info.Id},
            {"Version", info.Version},
            {"Name", info.Name},
            {"VideoURL", info.VideoURL},
            {"AndroidURL", info.AndroidURL},
            {"AppleURL", info.AppleURL},
            {"AndroidTenjinURL", info.AndroidTenjinURL},
            {"AppleTenjinURL", info.AppleTenjinURL}};
}

}  // namespace Zentrik
