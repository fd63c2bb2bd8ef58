/*
 * Finds font files, opens them at the sizes asked for and remembers measured text widths. The
 * constructors settle the two paths and pass them to Open, which stores them only once SDL_ttf
 * runs; a set regular path therefore means the library is usable. Width and LineHeight go through
 * Get, which keeps a small set of open fonts and closes the least recently used one to make room.
 */
#include "engine/render/FontLibrary.h"

#include "engine/runtime/Log.h"

#include <algorithm>
#include <array>
#include <filesystem>

namespace engine {
namespace {

constexpr size_t kMaxOpenFonts = 12;
constexpr size_t kMaxCachedWidths = 8192;
constexpr std::array<std::string_view, 4> kFontFolders{"/usr/share/fonts/truetype/dejavu",
                                                       "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                                                       "/usr/local/share/fonts"};

}  // namespace

FontLibrary::FontLibrary() {
    std::string regular = FindSystemFont(kRegularFile);
    std::string bold = FindSystemFont(kBoldFile);
    if (regular.empty() && bold.empty()) {
        Log::Error(Log::Format("Font {0} not found in {1}: install the Debian package {2}; text is not drawn",
                               kRegularFile, kFontFolders[0], kPackage));
        return;
    }
    // Either face stands in for the other, so both paths are set whenever one file was found.
    Open(regular.empty() ? bold : regular, bold.empty() ? regular : bold);
}

FontLibrary::FontLibrary(std::string regularPath, std::string boldPath) {
    if (!std::filesystem::exists(regularPath)) {
        Log::Error(Log::Format("Font {0} not found: install the Debian package {1}; text is not drawn",
                               regularPath, kPackage));
        return;
    }
    if (!std::filesystem::exists(boldPath)) boldPath = regularPath;
    Open(std::move(regularPath), std::move(boldPath));
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit, which shuts down the library they belong to.
    for (OpenFont& open : _open) TTF_CloseFont(open.font);
    if (_ttfStarted) TTF_Quit();
}

void FontLibrary::Open(std::string regularPath, std::string boldPath) {
    if (TTF_Init() != 0) {
        Log::Error(Log::Format("SDL_ttf could not start ({0}); text is not drawn", TTF_GetError()));
        return;
    }
    _ttfStarted = true;
    _regularPath = std::move(regularPath);
    _boldPath = std::move(boldPath);
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!IsLoaded()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // A counter serves as the clock for eviction: the entry with the smallest lastUse went unused
    // longest.
    ++_uses;
    for (OpenFont& open : _open) {
        if (open.pixelSize == pixelSize && open.bold == bold) {
            open.lastUse = _uses;
            return open.font;
        }
    }
    const std::string& path = bold ? _boldPath : _regularPath;
    // Opened before anything is evicted, so a failed open leaves the cached fonts as they were.
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error(
            Log::Format("Font {0} could not be opened at {1} px: {2}", path, pixelSize, TTF_GetError()));
        return nullptr;
    }
    // Size and face together make an entry: 20 px regular and 20 px bold take two of the 12
    // places, and a 13th pairing closes the oldest.
    if (_open.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(_open.begin(), _open.end(), [](const OpenFont& a, const OpenFont& b) {
            return a.lastUse < b.lastUse;
        });
        TTF_CloseFont(oldest->font);
        _open.erase(oldest);
    }
    _open.push_back({pixelSize, bold, font, _uses});
    return font;
}

float FontLibrary::Width(std::string_view utf8, int pixelSize, bool bold) {
    if (utf8.empty()) return 0.0f;
    // Size and face lead the key, so "Hi" at 16 px bold is stored as "16b:Hi" and cannot collide
    // with another size or face.
    std::string key = std::to_string(pixelSize) + (bold ? "b:" : "r:");
    key.append(utf8);
    if (auto found = _widths.find(key); found != _widths.end()) return found->second;
    TTF_Font* font = Get(pixelSize, bold);
    int width = 0;
    int height = 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise, so the text is read
    // from the tail of the key. Failures return 0 without being cached, and the next call tries
    // again.
    if (font == nullptr ||
        TTF_SizeUTF8(font, key.c_str() + (key.size() - utf8.size()), &width, &height) != 0) {
        return 0.0f;
    }
    // A full cache is emptied whole, which bounds memory without tracking use per entry.
    if (_widths.size() >= kMaxCachedWidths) _widths.clear();
    _widths.emplace(std::move(key), static_cast<float>(width));
    return static_cast<float>(width);
}

float FontLibrary::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    return font != nullptr ? static_cast<float>(TTF_FontHeight(font)) : static_cast<float>(pixelSize);
}

std::string FontLibrary::FindSystemFont(std::string_view fileName) {
    for (std::string_view folder : kFontFolders) {
        std::filesystem::path path = std::filesystem::path(folder) / fileName;
        // With an error_code, an unreadable folder counts as not found instead of throwing.
        std::error_code error;
        if (std::filesystem::is_regular_file(path, error)) return path.string();
    }
    return {};
}

}  // namespace engine
