#pragma once

#include "engine/runtime/Math.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <string_view>

namespace content {

// The designer's numbers for the game scene: content/assets/*.json, read once per build of a scene.
// A missing or broken file is logged and reads as an empty object, so every lookup falls back to
// the default its caller gives.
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
    // The text under `key`, or `fallback`.
    std::string Text(std::string_view key, std::string_view fallback = "") const;
    // The "#RRGGBB[AA]" colour under `key`, or `fallback`.
    engine::Color Colour(std::string_view key, engine::Color fallback = engine::Color::White()) const;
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

// `object[key]` as T, or `fallback` when absent or of another type.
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

// `object[key]` as a two-number array, or `fallback`.
engine::Vector2 ReadVector2(const nlohmann::json& object, std::string_view key, engine::Vector2 fallback);

}  // namespace content
