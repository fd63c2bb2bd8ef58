#pragma once

#include "engine/runtime/Math.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace content {

// The designer's numbers for the game scene: content/assets/*.json, read once per build of a scene.
// They are the one home of every tunable number, colour and text: builders read them without a
// fallback of their own. A missing or broken file is logged and reads as an empty object; a missing
// value is logged where it is looked up and reads as zero, empty or white.
class SceneAssets {
public:
    // Reads every file from Folder().
    static SceneAssets Load();
    // Next to the executable ("assets"), else the source tree's folder.
    static std::filesystem::path Folder();

    const nlohmann::json& Toys() const { return _toys; }
    const nlohmann::json& Blocks() const { return _blocks; }
    const nlohmann::json& Trophies() const { return _trophies; }
    const nlohmann::json& Layout() const { return _layout; }
    // The product's settings (store package, social pages, link hosts): see ProductSettings.
    const nlohmann::json& Product() const { return _product; }
    // The text under `key`.
    std::string Text(std::string_view key) const;
    // The colour under `key`, written "#RRGGBB[AA]" or as [r, g, b, a] from 0 to 1.
    engine::Color Colour(std::string_view key) const;
    // The colours listed under `key`, each written as Colour() reads it.
    std::vector<engine::Color> Colours(std::string_view key) const;
    // The caption colour of each button plate, by sprite name ("captions").
    std::map<std::string, engine::Color, std::less<>> CaptionColours() const;
    const nlohmann::json& Texts() const { return _texts; }

private:
    static nlohmann::json ReadFile(const std::filesystem::path& path);

    nlohmann::json _toys;
    nlohmann::json _blocks;
    nlohmann::json _trophies;
    nlohmann::json _texts;
    nlohmann::json _colors;
    nlohmann::json _layout;
    nlohmann::json _product;
};

// `object[key]` as T, or `fallback` when absent or of another type: for fields an entry of a list
// may leave out.
template <class T>
T Read(const nlohmann::json& object, std::string_view key, T fallback) {
    if (!object.is_object()) return fallback;
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    try {
        return found->template get<T>();
    } catch (const nlohmann::json::exception&) {
        return fallback;
    }
}

// Logs that a tunable the builders need is missing or broken.
void ReportMissing(std::string_view key);

// The tunable `object[key]` as T; missing or of another type: logged, and T{}.
template <class T>
T Require(const nlohmann::json& object, std::string_view key) {
    if (object.is_object()) {
        const auto found = object.find(key);
        if (found != object.end()) {
            try {
                return found->template get<T>();
            } catch (const nlohmann::json::exception&) {
            }
        }
    }
    ReportMissing(key);
    return T{};
}

// The tunable `object[key]` as a two-number array; missing or broken: logged, and (0, 0).
engine::Vector2 RequireVector2(const nlohmann::json& object, std::string_view key);

}  // namespace content
