#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace Zentrik {

// One promoted game, as the promotion document and the stored copy write it.
struct WebAppAdInfo {
    std::string Id;    // the game's id, also its cache file's base name
    int Version = 0;   // bumped by the document's author to force a new video
    std::string Name;  // shown on the tile and sent with the tap
    std::string VideoURL;
    std::string AndroidURL;  // store page opened on a tap
    std::string AppleURL;
    std::string AndroidTenjinURL;  // attribution click link pinged on a tap
    std::string AppleTenjinURL;

    // The entry in `json`, or none with `problem` set when a field is missing or of the wrong type.
    // The Apple fields may be left out.
    static std::optional<WebAppAdInfo> Read(const nlohmann::json& json, std::string& problem);
    // An id that may name a cache file: [A-Za-z0-9_-]{1,64}.
    static bool IsValidId(const std::string& id);
};

void to_json(nlohmann::json& json, const WebAppAdInfo& info);

}  // namespace Zentrik
