#include "content/scene/SceneAssets.h"

#include "engine/runtime/Log.h"
#include "game/core/GameColors.h"

#include <fstream>
#include <system_error>

namespace content {

namespace {

std::filesystem::path ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace

std::filesystem::path SceneAssets::Folder() {
    const std::filesystem::path beside = ExecutableFolder() / "assets";
    std::error_code error;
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

std::string SceneAssets::Text(std::string_view key, std::string_view fallback) const {
    return Read<std::string>(_texts, key, std::string(fallback));
}

engine::Color SceneAssets::Colour(std::string_view key, engine::Color fallback) const {
    const std::string text = Read<std::string>(_colors, key, "");
    return Zentrik::GameColors::ParseHtmlColor(text).value_or(fallback);
}

engine::Vector2 ReadVector2(const nlohmann::json& object, std::string_view key, engine::Vector2 fallback) {
    if (!object.is_object()) return fallback;
    const auto found = object.find(key);
    if (found == object.end() || !found->is_array() || found->size() != 2) return fallback;
    if (!(*found)[0].is_number() || !(*found)[1].is_number()) return fallback;
    return {(*found)[0].get<float>(), (*found)[1].get<float>()};
}

}  // namespace content
