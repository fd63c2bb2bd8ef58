// Each layer includes only itself and the layers below it, and the game reaches SDL, Box2D and curl
// only through the engine and the platform. The build refuses most wrong includes already (a target
// sees only the folders of what it links); this catches the rest, such as "../../game/core/Claw.h".

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first: a file may include its own layer and those before it.
constexpr std::array<std::string_view, 6> kLayers = {"engine", "platform", "sdk", "game", "content", "app"};
constexpr std::string_view kGame = "game";
// Header prefixes of the libraries the game reaches only through the engine and the platform.
constexpr std::array<std::string_view, 3> kHiddenFromGame = {"SDL", "box2d/", "curl/"};

// The layer of a path from the repository root; none outside the layered folders.
std::optional<std::size_t> LayerOf(const fs::path& fromRoot) {
    if (fromRoot.empty()) return std::nullopt;
    const std::string first = fromRoot.begin()->string();
    for (std::size_t i = 0; i < kLayers.size(); ++i) {
        if (first == kLayers[i]) return i;
    }
    return std::nullopt;
}

// Where a quoted include points, from the root: a spelling with a folder is from the root, as every
// target's include folder is; one without a folder, or starting with a dot, is beside the file.
fs::path IncludedPath(const fs::path& file, const std::string& spelled) {
    const bool besideTheFile = spelled.find('/') == std::string::npos || spelled.starts_with('.');
    return besideTheFile ? (file.parent_path() / spelled).lexically_normal() : fs::path(spelled);
}

// What is wrong with one line of a file (its path from the root); empty when nothing is.
std::string Violation(const fs::path& file, const std::string& line) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::smatch match;
    if (line.find("include") == std::string::npos || !std::regex_search(line, match, include)) return {};
    const std::string spelled = match[2];
    const std::optional<std::size_t> from = LayerOf(file);
    if (!from) return {};
    if (kLayers[*from] == kGame) {
        for (std::string_view hidden : kHiddenFromGame) {
            if (spelled.starts_with(hidden))
                return "the game includes " + spelled + ", a library it reaches only below";
        }
    }
    const fs::path target = match[1] == "\"" ? IncludedPath(file, spelled) : fs::path(spelled);
    const std::optional<std::size_t> to = LayerOf(target);
    if (to && *to > *from) {
        return std::string(kLayers[*from]) + " includes " + target.string() + ", a layer above it";
    }
    return {};
}

struct Scan {
    std::vector<std::string> violations;      // "path:line: what is wrong"
    std::array<int, kLayers.size()> files{};  // sources read per layer
};

Scan ScanSources(const fs::path& root) {
    Scan scan;
    for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / kLayers[layer])) {
            const fs::path extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
            const fs::path file = entry.path().lexically_relative(root);
            ++scan.files[layer];
            std::ifstream in(entry.path());
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                const std::string violation = Violation(file, line);
                if (!violation.empty()) {
                    scan.violations.push_back(file.string() + ":" + std::to_string(number) + ": " +
                                              violation);
                }
            }
        }
    }
    return scan;
}

TEST(Layering, NoSourceIncludesUpward) {
    const Scan scan = ScanSources(ZENTRIK_SOURCE_DIR);
    for (std::size_t layer = 0; layer < kLayers.size(); ++layer) {
        EXPECT_GT(scan.files[layer], 0)
            << "no source read in " << kLayers[layer] << "/: wrong source folder?";
    }
    std::string report;
    for (const std::string& violation : scan.violations) report += violation + "\n";
    EXPECT_TRUE(scan.violations.empty()) << report;
}

TEST(Layering, TellsUpwardIncludesFromAllowedOnes) {
    struct Case {
        const char* file;
        const char* line;
        bool wrong;
    };
    const Case cases[] = {
        {"engine/runtime/Log.cpp", R"(#include "game/core/Claw.h")", true},
        {"platform/Http.cpp", R"(#include "sdk/Ads.h")", true},
        {"game/core/Claw.cpp", R"(#include "content/GameScene.h")", true},
        {"content/scene/A.cpp", R"(#include <app/Options.h>)", true},
        {"engine/render/Painter.cpp", R"(#include "../../game/core/Claw.h")", true},
        {"game/core/Claw.cpp", R"(  #  include <SDL.h>)", true},
        {"game/ui/A.h", R"(#include <SDL2/SDL_ttf.h>)", true},
        {"game/core/Claw.cpp", R"(#include <box2d/box2d.h>)", true},
        {"game/services/A.cpp", R"(#include <curl/curl.h>)", true},
        {"app/main.cpp", R"(#include "content/GameScene.h")", false},
        {"content/scene/A.cpp", R"(#include "game/core/Core.h")", false},
        {"game/core/Claw.cpp", R"(  #  include "engine/runtime/Log.h")", false},
        {"engine/render/Painter.cpp", R"(#include <SDL.h>)", false},
        {"platform/Http.cpp", R"(#include <curl/curl.h>)", false},
        {"engine/runtime/World.cpp", R"(#include "internal/HookList.h")", false},
        {"engine/runtime/World.cpp", R"(#include "Routine.h")", false},
        {"engine/runtime/World.cpp", R"(// #include "game/core/Claw.h")", false},
        {"tests/engine/A.cpp", R"(#include "game/core/Claw.h")", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!Violation(c.file, c.line).empty(), c.wrong) << c.file << ": " << c.line;
    }
}

}  // namespace
