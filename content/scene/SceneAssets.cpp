/*
 * Finds the asset folder, parses its JSON files into memory and answers lookups for texts and
 * colours. Load fills the seven documents in one go, and the lookups then read those without going
 * back to the disk. A file that cannot be read or parsed becomes an empty object, after which a
 * lookup in it reports the key and gives a blank value.
 */
#include "content/scene/SceneAssets.h"

#include "engine/runtime/Log.h"
#include "game/core/GameColors.h"

#include <fstream>
#include <optional>
#include <system_error>

namespace content {

namespace {

// Reads the Linux link to the running program. On failure the path is empty, so Folder then tests
// a relative "assets" in the working directory.
std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path SceneAssets::Folder() {
    const std::filesystem::path beside = ExecutableFolder() / "assets";
    std::error_code error;
    // toys.json stands for the whole folder: with it present the folder is taken, even if another
    // file is missing there.
    if (std::filesystem::is_regular_file(beside / "toys.json", error)) return beside;
    return std::filesystem::path(ZENTRIK_CONTENT_ASSETS_DIR);
}

nlohmann::json SceneAssets::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error(
            engine::Log::Format("SceneAssets: cannot read {0}; its defaults are used", path.string()));
        return nlohmann::json::object();
    }
    // The false turns parse exceptions off, so bad syntax comes back as a discarded value and is
    // caught below. A top-level array is refused as well, since the lookups need an object.
    nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        engine::Log::Error(engine::Log::Format("SceneAssets: {0} is not a JSON object; its defaults are used",
                                               path.string()));
        return nlohmann::json::object();
    }
    return parsed;
}

SceneAssets SceneAssets::Load() {
    const std::filesystem::path folder = Folder();
    SceneAssets assets;
    assets._toys = ReadFile(folder / "toys.json");
    assets._blocks = ReadFile(folder / "blocks.json");
    assets._trophies = ReadFile(folder / "trophies.json");
    assets._texts = ReadFile(folder / "texts.json");
    assets._colors = ReadFile(folder / "colors.json");
    assets._layout = ReadFile(folder / "layout.json");
    assets._product = ReadFile(folder / "product.json");
    return assets;
}

std::string SceneAssets::Text(std::string_view key) const {
    return Require<std::string>(_texts, key);
}

namespace {

// nullopt means unusable, and the caller picks the fallback. [1, 0.5, 0, 1] is taken as it stands,
// while [1, 0.5, 0] is refused for want of an alpha.
std::optional<engine::Color> ParseColour(const nlohmann::json& value) {
    if (value.is_string()) return Zentrik::GameColors::ParseHtmlColor(value.get<std::string>());
    if (!value.is_array() || value.size() != 4) return std::nullopt;
    for (const nlohmann::json& channel : value) {
        if (!channel.is_number()) return std::nullopt;
    }
    return engine::Color{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                         value[3].get<float>()};
}

}  // namespace

engine::Color SceneAssets::Colour(std::string_view key) const {
    const auto found = _colors.find(key);
    if (found != _colors.end()) {
        if (const std::optional<engine::Color> colour = ParseColour(*found)) return *colour;
    }
    ReportMissing(key);
    return engine::Color::White();
}

// Unusable entries are skipped without a log line, but the result has at least one colour, so
// callers may index it modulo its size as the card confetti does.
std::vector<engine::Color> SceneAssets::Colours(std::string_view key) const {
    std::vector<engine::Color> colours;
    const auto found = _colors.find(key);
    if (found != _colors.end() && found->is_array()) {
        for (const nlohmann::json& value : *found) {
            if (const std::optional<engine::Color> colour = ParseColour(value)) colours.push_back(*colour);
        }
    }
    if (colours.empty()) {
        ReportMissing(key);
        colours.push_back(engine::Color::White());
    }
    return colours;
}

std::map<std::string, engine::Color, std::less<>> SceneAssets::CaptionColours() const {
    std::map<std::string, engine::Color, std::less<>> captions;
    const auto found = _colors.find("captions");
    if (found == _colors.end() || !found->is_object()) {
        ReportMissing("captions");
        return captions;
    }
    for (const auto& [plate, value] : found->items()) {
        if (const std::optional<engine::Color> colour = ParseColour(value)) {
            captions.emplace(plate, *colour);
        } else {
            // One bad plate costs just its own entry and is reported by its full path, as in
            // captions.button_orange.
            ReportMissing("captions." + plate);
        }
    }
    return captions;
}

void ReportMissing(std::string_view key) {
    engine::Log::Error(
        engine::Log::Format("SceneAssets: no valid \"{0}\" in the assets; a blank value is used", key));
}

engine::Vector2 RequireVector2(const nlohmann::json& object, std::string_view key) {
    const auto found = object.is_object() ? object.find(key) : object.end();
    // The tests run left to right: for a non-object, found equals end, and the later tests that
    // dereference it are not reached.
    if (found == object.end() || !found->is_array() || found->size() != 2 || !(*found)[0].is_number() ||
        !(*found)[1].is_number()) {
        ReportMissing(key);
        return {};
    }
    return {(*found)[0].get<float>(), (*found)[1].get<float>()};
}

}  // namespace content
