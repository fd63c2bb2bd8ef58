#pragma once

#include "engine/render/RichTextLayout.h"

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// DejaVu Sans (regular and bold) through SDL2_ttf, opened at the pixel sizes asked for. A pixel size
// is the em size in pixels. Fonts at the most recently used sizes stay open. Main thread only.
class FontLibrary final : public RichTextLayout::Metrics {
public:
    static constexpr int kMaxPixelSize = 512;
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kPackage = "fonts-dejavu-core";

    // The system's DejaVu Sans; when it is missing, an error names the package to install and no
    // text is drawn (bold falls back to regular when only the bold face is missing).
    FontLibrary();
    // Fonts from the given files (tests).
    FontLibrary(std::string regularPath, std::string boldPath);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool IsLoaded() const { return !_regularPath.empty(); }
    // The face at `pixelSize` (clamped to 1..kMaxPixelSize), or null when not loaded. Valid until
    // the next call that opens another size.
    TTF_Font* Get(int pixelSize, bool bold);

    float Width(std::string_view utf8, int pixelSize, bool bold) override;
    float LineHeight(int pixelSize, bool bold) override;

    // Path of `fileName` in the usual DejaVu folders, or empty.
    static std::string FindSystemFont(std::string_view fileName);

private:
    struct OpenFont {
        int pixelSize;
        bool bold;
        TTF_Font* font;
        uint64_t lastUse;
    };

    void Open(std::string regularPath, std::string boldPath);

    std::string _regularPath;
    std::string _boldPath;
    bool _ttfStarted = false;
    std::vector<OpenFont> _open;
    uint64_t _uses = 0;
    std::unordered_map<std::string, float> _widths;  // measured widths by size, face and text
};

}  // namespace engine
