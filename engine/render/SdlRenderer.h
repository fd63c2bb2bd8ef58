#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/Image.h"
#include "engine/render/Letterbox.h"
#include "engine/render/Renderer.h"
#include "engine/render/internal/SpriteBakeCache.h"
#include "engine/render/internal/TextTextureCache.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace engine {

class SpriteAtlas;

// Draws frames through an SDL_Renderer: into a window, or offscreen into a software frame in memory
// that needs no display at all (no video driver, no X server). The main atlas is uploaded once as a
// texture (again when another atlas is installed); sprites are copied with SDL_RenderCopyEx, lines,
// particles and widget shapes are triangles, text is SDL2_ttf's DejaVu Sans. Software renderers
// snap sprites to whole pixels and draw the ones that stay put from a bake cache (scaled, turned and
// tinted once); offscreen frames also blend sprites straight into their pixels. The camera's
// aspect comes from Screen, so the driver sets Screen to this renderer's size. Main thread only.
class SdlRenderer final : public Renderer {
public:
    // An offscreen frame of `width` x `height` pixels drawn by SDL's software renderer; null (and an
    // error in the log) when it cannot be made.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height);
    // Draws into `window` (accelerated, or SDL's software renderer when `software` or when no
    // accelerated one can be made); null (and an error) on failure. The window must outlive it.
    static std::unique_ptr<SdlRenderer> CreateForWindow(SDL_Window* window, bool software = false);
    ~SdlRenderer() override;

    // The game's picture: the whole output unless a letterbox is set.
    int Width() const override;
    int Height() const override;
    void RenderFrame() override;
    bool SaveScreenshot(const std::string& path) override;

    // Frames the game's picture with bars of `bars` colour, as `fit` places it. A window draws the
    // picture into that part of its output and the bars around it; an offscreen frame is the picture
    // itself (made at the picture's size) and gets its bars when read. Set it again when the output
    // changes size.
    void SetLetterbox(const Letterbox& fit, Pixel bars);

    // Draws `list` as a frame (RenderFrame builds its own from the scenes).
    void Draw(const DrawList& list);
    // The last frame drawn as it is shown, bars included, straight RGBA; empty before the first frame.
    Image ReadPixels();
    bool IsOffscreen() const { return _surface != nullptr; }
    SDL_Renderer* Handle() const { return _renderer; }
    FontLibrary& Fonts() { return _fonts; }

private:
    struct ImageTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0;
        int height = 0;
        uint64_t lastFrame = 0;
    };

    SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window);
    int OutputWidth() const;
    int OutputHeight() const;
    // Where the picture lies in the output: the letterbox's picture, else the whole output.
    PixelRect PictureArea() const;
    // Clears a frame: the bars, then the picture to `clear`; a window's drawing then goes to the picture.
    void Clear(Pixel clear);
    void Play(const DrawList& list);
    void SyncAtlas(const SpriteAtlas* atlas);
    SDL_Texture* TextureOf(const Image& image, uint64_t version);
    void DropUnusedImages();
    void DrawSprite(const DrawList::SpriteQuad& quad);
    // Software frames: the sprite copied same-size from the atlas or the bake cache; false when it
    // could not be baked.
    bool DrawBaked(const DrawList::SpriteQuad& quad);
    // Offscreen frames: blends `area` of `picture` straight into the frame at (x, y).
    void BlendDirect(const SDL_Surface* picture, SDL_Rect area, int x, int y, uint8_t alpha);
    void DrawGeometry(const DrawList& list, const DrawList::Geometry& geometry);
    void DrawText(const DrawList::TextBlock& block);
    void DrawTextRun(const DrawList::TextRun& run);

    SDL_Renderer* _renderer;
    SDL_Surface* _surface;  // offscreen frame, or null for a window
    SDL_Window* _window;
    std::optional<Letterbox> _letterbox;
    Pixel _bars{0, 0, 0, 255};
    FontLibrary _fonts;
    internal::TextTextureCache _texts;
    std::unique_ptr<internal::SpriteBakeCache> _bakes;  // software renderers only
    SDL_Texture* _atlasTexture = nullptr;
    SDL_Surface* _atlasSurface = nullptr;  // the atlas's pixels in the texture layout
    const SpriteAtlas* _atlas = nullptr;   // the atlas _atlasTexture was made from
    const void* _atlasPixels = nullptr;
    int _atlasWidth = 0;
    int _atlasHeight = 0;
    std::unordered_map<const Image*, ImageTexture> _images;
    uint64_t _frame = 0;
    SDL_Rect _clip{};          // the clip in force, for pictures blended straight into the frame
    bool _sdlPending = false;  // SDL has drawing queued that must land before a straight blend
    bool _drawn = false;
    DrawList _list;  // the last frame built, replayed for window screenshots
};

}  // namespace engine
