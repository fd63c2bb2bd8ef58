/*
 * Turns a draw list into pixels through SDL, either in an offscreen surface or in a window. Draw
 * hands the list to Play, which refreshes the atlas copies, clears, then runs the commands in
 * order, so later ones cover earlier ones. With a software renderer, sprites may skip SDL: an
 * offscreen frame is blended straight into its surface, a software window copies baked textures.
 * Direct blending and SDL's queued drawing share that surface, so _sdlPending records when the
 * queue must be flushed first, and _clip repeats SDL's clip area for the direct blends.
 */
#include "engine/render/SdlRenderer.h"

#include "engine/render/SpriteAtlas.h"
#include "engine/render/internal/SpriteBakeCache.h"
#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {

// The software renderer blends fastest into (and from) its own 32-bit layout.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// `image` in the renderers' own pixel layout; null (and an error in the log) on failure.
SDL_Surface* Convert(const Image& image) {
    // The caller owns the returned surface and frees it with SDL_FreeSurface.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, image.Width(), image.Height(), 32, kTextureFormat);
    if (surface == nullptr) {
        Log::Error(Log::Format("Picture of {0} x {1} could not be made: {2}", image.Width(), image.Height(),
                               SDL_GetError()));
        return nullptr;
    }
    // RGBA32 names the byte order in memory, while ARGB8888 is a packed 32-bit value, so the
    // channels are reordered here. Both pitches are passed because SDL may pad the surface's rows.
    SDL_ConvertPixels(image.Width(), image.Height(), SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                      image.Pitch(), kTextureFormat, surface->pixels, surface->pitch);
    return surface;
}

// The surface stays the caller's and may be freed afterwards, since SDL copies its pixels into the
// texture. The texture is the caller's to destroy.
SDL_Texture* Upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        Log::Error(Log::Format("Texture of {0} x {1} could not be made: {2}", surface->w, surface->h,
                               SDL_GetError()));
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// Goes through a temporary surface, for images whose pixels are needed only as a texture; the
// atlas keeps its surface and calls the other overload instead.
SDL_Texture* Upload(SDL_Renderer* renderer, const Image& image) {
    SDL_Surface* surface = Convert(image);
    if (surface == nullptr) return nullptr;
    SDL_Texture* texture = Upload(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Blends `area` of `picture` (ARGB8888, straight alpha) over the opaque ARGB8888 `frame` with its
// top-left at (x, y), faded by `alpha`, within `clip`. The loop has no branches so it vectorises.
// Built for AVX2 as well where the processor has it: the loop then blends twice the pixels a step.
__attribute__((target_clones("avx2", "default"))) void BlendOver(SDL_Surface* frame,
                                                                 const SDL_Surface* picture, SDL_Rect area,
                                                                 int x, int y, uint32_t alpha,
                                                                 SDL_Rect clip) {
    // Both the clip and the frame's bounds limit the writes, because this code goes around SDL's
    // own clipping and a row past the surface would write into foreign memory.
    SDL_Rect bounds{0, 0, frame->w, frame->h};
    SDL_Rect dest{x, y, area.w, area.h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&dest, &clip, &visible) || !SDL_IntersectRect(&visible, &bounds, &visible)) return;
    // Plain locals and unaliased rows, so the compiler can tell the loop's length and vectorise it.
    const int width = visible.w;
    const int height = visible.h;
    // What is cut off on the left or top is skipped in the picture as well: drawn at x = -5 with
    // the clip starting at 0, reading starts 5 pixels into the area.
    const int fromX = area.x + visible.x - x;
    const int fromY = area.y + visible.y - y;
    // Stretching 0..255 to 0..256 lets the division by 256 leave full alpha whole: 255 becomes
    // 256, and 255 * 256 >> 8 is 255 again. 128 becomes 129, and 127 stays 127.
    const uint32_t fade = alpha + (alpha >> 7);  // 0..256
    for (int row = 0; row < height; ++row) {
        uint32_t* __restrict out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) +
                                                               (visible.y + row) * frame->pitch) +
                                   visible.x;
        const uint32_t* __restrict in =
            reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(picture->pixels) +
                                              (fromY + row) * picture->pitch) +
            fromX;
        for (int i = 0; i < width; ++i) {
            uint32_t source = in[i];
            uint32_t target = out[i];
            // The picture's own alpha times the fade, still 0..255: an opaque pixel at alpha 128
            // gives 255 * 129 >> 8 = 128.
            uint32_t a = ((source >> 24) * fade) >> 8;
            // Red and blue side by side, then green, as SDL's own blenders do.
            uint32_t redBlue = target & 0xff00ffu;
            // Moves both channels towards the source by a/256 in one multiplication. A darker
            // source makes the difference wrap below zero, which unsigned arithmetic carries
            // through, and the mask drops what spills between the channels. From 200 to 100 with a
            // = 128 gives 150.
            redBlue = (redBlue + ((((source & 0xff00ffu) - redBlue) * a) >> 8)) & 0xff00ffu;
            uint32_t green = target & 0xff00u;
            green = (green + ((((source & 0xff00u) - green) * a) >> 8)) & 0xff00u;
            // The frame is opaque, so its alpha is written as 255 rather than blended.
            out[i] = 0xff000000u | redBlue | green;
        }
    }
}

// Blends the atlas picture of `quad` over the opaque ARGB8888 `frame` however it is scaled, turned,
// flipped and tinted, sampling the nearest atlas pixel: for sprites that change every frame, which
// are not worth baking.
void BlendTransformed(SDL_Surface* frame, const SDL_Surface* atlas, const DrawList::SpriteQuad& quad,
                      SDL_Rect clip) {
    // The angle is in degrees. As y points down, a positive angle turns clockwise on screen, the
    // same way SDL_RenderCopyExF turns.
    float radians = quad.angle * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The turning point on the screen; quad.centre is measured from the picture's own top-left
    // corner.
    Vector2 turn{quad.dest.x + quad.centre.x, quad.dest.y + quad.centre.y};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // Turns the four corners about that point to find the upright box around the picture, so only
    // rows it can touch are walked.
    for (Vector2 corner : {Vector2{0, 0}, Vector2{quad.dest.width, 0},
                           Vector2{quad.dest.width, quad.dest.height}, Vector2{0, quad.dest.height}}) {
        Vector2 d = corner - quad.centre;
        Vector2 at{turn.x + d.x * c - d.y * s, turn.y + d.x * s + d.y * c};
        minX = std::min(minX, at.x);
        minY = std::min(minY, at.y);
        maxX = std::max(maxX, at.x);
        maxY = std::max(maxY, at.y);
    }
    // Rounded outwards, so that pixels the picture covers only partly stay in the box; each row is
    // narrowed exactly further down.
    SDL_Rect box{static_cast<int>(std::floor(minX)), static_cast<int>(std::floor(minY)), 0, 0};
    box.w = static_cast<int>(std::ceil(maxX)) - box.x;
    box.h = static_cast<int>(std::ceil(maxY)) - box.y;
    SDL_Rect bounds{0, 0, frame->w, frame->h};
    SDL_Rect visible;
    if (!SDL_IntersectRect(&box, &clip, &visible) || !SDL_IntersectRect(&visible, &bounds, &visible)) return;
    // Atlas pixels per screen pixel along the picture's own axes, mirrored by the flips.
    float stepU = static_cast<float>(quad.source.width) / quad.dest.width * (quad.flipX ? -1.0f : 1.0f);
    float stepV = static_cast<float>(quad.source.height) / quad.dest.height * (quad.flipY ? -1.0f : 1.0f);
    // A flipped axis starts at its far edge and walks back. A source 32 pixels wide drawn 64 wide
    // steps by 0.5 from 0, or by -0.5 from 32 when flipped.
    float originU = quad.flipX ? static_cast<float>(quad.source.width) : 0.0f;
    float originV = quad.flipY ? static_cast<float>(quad.source.height) : 0.0f;
    const auto width = static_cast<float>(quad.source.width);
    const auto height = static_cast<float>(quad.source.height);
    // Along a row, u and v change by these per screen pixel.
    float du = c * stepU;
    // Going from screen to picture undoes the turn: one pixel to the right moves c along the
    // picture's width and -s along its height, each then scaled to atlas pixels.
    float dv = -s * stepV;
    bool tinted = quad.color.r != 255 || quad.color.g != 255 || quad.color.b != 255;
    const uint32_t fade = quad.color.a + (quad.color.a >> 7u);
    // Ordered blue, green, red to match the channels of ARGB8888 from the lowest byte up. The
    // added 1 makes 255 leave a channel unchanged; a channel of 200 tinted by 128 gives 200 * 129
    // >> 8 = 100.
    const uint32_t tint[3] = {quad.color.b + 1u, quad.color.g + 1u, quad.color.r + 1u};
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        // u and v at the centre of pixel 0 of this row (the pixel centre back in the unturned picture).
        float dy = static_cast<float>(y) + 0.5f - turn.y;
        float dx = 0.5f - turn.x;
        float u0 = originU + (dx * c + dy * s + quad.centre.x) * stepU;
        float v0 = originV + (-dx * s + dy * c + quad.centre.y) * stepV;
        // The pixels of the row whose centres fall inside the picture.
        float first = static_cast<float>(visible.x);
        float last = static_cast<float>(visible.x + visible.w);  // one past
        // Cuts [first, last) down to the pixels x where 0 <= start + x * step < limit. With start
        // -1.25, step 0.5 and limit 32 it enters at 2.5 and leaves at 66.5, so pixels 3 to 66
        // remain.
        auto narrow = [&](float start, float step, float limit) {
            // The coordinate hardly changes along this row, as in an unturned picture's v, so
            // dividing by the step would be meaningless. The row is then either wholly inside on
            // this axis or emptied.
            if (std::fabs(step) < 1e-6f) {
                if (start < 0.0f || start >= limit) last = first;
                return;
            }
            float enter = (step > 0.0f ? 0.0f - start : limit - start) / step;
            float leave = (step > 0.0f ? limit - start : 0.0f - start) / step;
            // Rounding both ends up keeps the range half open: the first whole pixel at or past
            // the entry, and one past the last pixel before the exit.
            first = std::max(first, std::ceil(enter));
            last = std::min(last, std::ceil(leave));
        };
        // Both axes have to hold, so the second call narrows what the first one left. A row
        // emptied by the first stays empty, since first only grows and last only shrinks.
        narrow(u0, du, width);
        narrow(v0, dv, height);
        auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frame->pixels) + y * frame->pitch);
        const auto* pixels = static_cast<const uint8_t*>(atlas->pixels);
        // Walked in 16.16 fixed point; the ends are clamped, as rounding may step a hair outside.
        int begin = static_cast<int>(first);
        // These coordinates count from the quad's source rectangle, not from the atlas corner. A
        // signed 16.16 value holds less than 32768, which limits the size of a source side.
        auto fixedU = static_cast<int32_t>((u0 + static_cast<float>(begin) * du) * 65536.0f);
        auto fixedV = static_cast<int32_t>((v0 + static_cast<float>(begin) * dv) * 65536.0f);
        // A step of 0.5 becomes 32768. The fraction lost here adds up along the row, by at most
        // 1/65536 of an atlas pixel per screen pixel.
        auto stepFixedU = static_cast<int32_t>(du * 65536.0f);
        auto stepFixedV = static_cast<int32_t>(dv * 65536.0f);
        for (int x = begin; x < static_cast<int>(last); ++x, fixedU += stepFixedU, fixedV += stepFixedV) {
            // Clamped before the source's offset is added, so a rounding slip repeats the sprite's
            // edge pixel instead of reading its neighbour in the atlas.
            int column = std::clamp(fixedU >> 16, 0, quad.source.width - 1) + quad.source.x;
            int line = std::clamp(fixedV >> 16, 0, quad.source.height - 1) + quad.source.y;
            uint32_t source = reinterpret_cast<const uint32_t*>(pixels + line * atlas->pitch)[column];
            if (tinted) {
                // The tint touches the colour channels only; the tint colour's alpha already went
                // into fade.
                uint32_t tintedSource = source & 0xff000000u;
                for (uint32_t channel = 0; channel < 3; ++channel) {
                    tintedSource |= ((((source >> (channel * 8u)) & 0xffu) * tint[channel]) >> 8u)
                                    << (channel * 8u);
                }
                source = tintedSource;
            }
            // From here on the same blend as in BlendOver, with the sampled pixel as the source.
            uint32_t a = ((source >> 24) * fade) >> 8;
            uint32_t target = out[x];
            uint32_t redBlue = target & 0xff00ffu;
            redBlue = (redBlue + ((((source & 0xff00ffu) - redBlue) * a) >> 8)) & 0xff00ffu;
            uint32_t green = target & 0xff00u;
            green = (green + ((((source & 0xff00u) - green) * a) >> 8)) & 0xff00u;
            out[x] = 0xff000000u | redBlue | green;
        }
    }
}

// A renderer whose info cannot be read counts as not software, so it goes without baking and
// direct blending.
bool IsSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Error(Log::Format("Offscreen frame of {0} x {1} pixels cannot be made", width, height));
        return nullptr;
    }
    // Made in kTextureFormat because the direct blends write the surface's pixels as ARGB8888
    // values.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kTextureFormat);
    if (surface == nullptr) {
        Log::Error(Log::Format("Offscreen frame could not be made: {0}", SDL_GetError()));
        return nullptr;
    }
    // The renderer draws into the surface without owning it, so the surface has to be freed
    // separately, and only after the renderer.
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::Error(Log::Format("Software renderer could not be made: {0}", SDL_GetError()));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    // The new object owns both the renderer and the surface. Elsewhere a surface marks an
    // offscreen frame and a window marks a window's renderer; just one of them is set.
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, surface, nullptr));
}

// Falls back to a software renderer when an accelerated one cannot be made, so asking for hardware
// does not guarantee it. The window stays the caller's: the destructor leaves it alone.
std::unique_ptr<SdlRenderer> SdlRenderer::CreateForWindow(SDL_Window* window, bool software) {
    SDL_Renderer* renderer = software ? nullptr : SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer == nullptr) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer == nullptr) {
        Log::Error(Log::Format("Window renderer could not be made: {0}", SDL_GetError()));
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(renderer, nullptr, window));
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* surface, SDL_Window* window)
    : _renderer(renderer), _surface(surface), _window(window), _texts(renderer, _fonts) {
    // Applies to fills and untextured geometry; textures carry a blend mode of their own, set in
    // Upload.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // An offscreen frame blends baked pictures itself; a software window copies them as textures.
    if (IsSoftware(_renderer))
        _bakes = std::make_unique<internal::SpriteBakeCache>(_surface != nullptr ? nullptr : _renderer);
}

// Textures belong to the renderer, so they and the caches holding them go before it. The offscreen
// surface goes last, as the renderer draws into it until it is destroyed.
SdlRenderer::~SdlRenderer() {
    Detach();
    _texts.Clear();
    _bakes.reset();
    for (auto& [image, entry] : _images) SDL_DestroyTexture(entry.texture);
    if (_atlasTexture != nullptr) SDL_DestroyTexture(_atlasTexture);
    if (_atlasSurface != nullptr) SDL_FreeSurface(_atlasSurface);
    SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) SDL_FreeSurface(_surface);
}

// The size a frame is laid out for: the picture without its bars, where OutputWidth counts the
// whole target.
int SdlRenderer::Width() const {
    return PictureArea().width;
}

int SdlRenderer::Height() const {
    return PictureArea().height;
}

int SdlRenderer::OutputWidth() const {
    int width = 0;
    SDL_GetRendererOutputSize(_renderer, &width, nullptr);
    return width;
}

int SdlRenderer::OutputHeight() const {
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, nullptr, &height);
    return height;
}

// In output pixels; without a letterbox the picture fills the output.
PixelRect SdlRenderer::PictureArea() const {
    if (_letterbox) return _letterbox->Picture();
    return {0, 0, OutputWidth(), OutputHeight()};
}

void SdlRenderer::SetLetterbox(const Letterbox& fit, Pixel bars) {
    // An offscreen frame is the picture alone; its bars are added when it is read.
    ENGINE_ASSERT(_surface == nullptr ||
                  (fit.Picture().width == _surface->w && fit.Picture().height == _surface->h));
    // Only stored here; a window shows the new fit from the next Clear on.
    _letterbox = fit;
    _bars = bars;
}

void SdlRenderer::RenderFrame() {
    // Building into _list itself lets Draw recognise it by address and skip the copy.
    BuildFrame(_list, Width(), Height());
    Draw(_list);
}

void SdlRenderer::Draw(const DrawList& list) {
    // A window's back buffer is gone after presenting, so its screenshots replay the frame.
    if (_window != nullptr && &list != &_list) _list = list;
    // SDL queues drawing, so in a window nothing shows until the present below.
    Play(list);
    _drawn = true;
    if (_window != nullptr) SDL_RenderPresent(_renderer);
}

Image SdlRenderer::ReadPixels() {
    if (!_drawn) return {};
    if (_window != nullptr) {
        // Drawn again but not presented, so the window keeps showing what it showed. The replay
        // follows the list's pointers, so its atlas and images must still be alive.
        Play(_list);
        // The whole window, bars and all: reading goes through the viewport.
        SDL_RenderSetViewport(_renderer, nullptr);
    }
    Image image(OutputWidth(), OutputHeight());
    if (SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.Pixels().data(),
                             image.Pitch()) != 0) {
        Log::Error(Log::Format("The frame could not be read back: {0}", SDL_GetError()));
        return {};
    }
    // An offscreen surface holds only the picture, so the bars are put around it here; a window's
    // frame already has them from Clear.
    if (_surface != nullptr && _letterbox) return _letterbox->Frame(image, _bars);
    return image;
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    if (!_drawn) {
        Log::Error(Log::Format("No screenshot written to {0}: no frame has been drawn yet", path));
        return false;
    }
    Image frame = ReadPixels();
    // An empty frame means the reading failed and was logged there, so nothing more is logged
    // here.
    return !frame.Empty() && frame.SavePng(path);
}

void SdlRenderer::Clear(Pixel clear) {
    const PixelRect picture = PictureArea();
    // Bars exist in the target itself only for a window with a letterbox that leaves some over.
    const bool barred = _window != nullptr && _letterbox && _letterbox->HasBars();
    // Clearing ignores the viewport: it covers the bars, and the picture is filled over them.
    SDL_SetRenderDrawColor(_renderer, barred ? _bars.r : clear.r, barred ? _bars.g : clear.g,
                           barred ? _bars.b : clear.b, 255);
    SDL_RenderClear(_renderer);
    // An offscreen frame is all picture, so it needs no viewport, and list coordinates are also
    // surface coordinates, as the direct blends rely on.
    if (_window == nullptr) return;
    const SDL_Rect viewport{picture.x, picture.y, picture.width, picture.height};
    // From here on SDL counts coordinates from the picture's corner, so the commands need no
    // offset for the bars.
    SDL_RenderSetViewport(_renderer, &viewport);
    if (!barred) return;
    // Starts at 0, 0 because the viewport already shifts it: for a picture 1440 wide centred in a
    // window of 1920, the fill lands at x = 240.
    const SDL_Rect whole{0, 0, picture.width, picture.height};
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, 255);
    SDL_RenderFillRect(_renderer, &whole);
}

void SdlRenderer::Play(const DrawList& list) {
    // The number stamps the images drawn in this pass, which is how DropUnusedImages tells them
    // from the rest. It has to change before the first command.
    ++_frame;
    SyncAtlas(list.Atlas());
    if (_bakes != nullptr) _bakes->NextFrame();
    SDL_RenderSetClipRect(_renderer, nullptr);
    _clip = {0, 0, Width(), Height()};
    // The clear goes through SDL's queue too; left unflushed, it could later wipe out sprites
    // blended directly.
    _sdlPending = true;
    Clear(DrawList::ToPixel(list.ClearColor()));
    for (const DrawList::Command& command : list.Commands()) {
        switch (command.kind) {
            case DrawList::Kind::Sprite:
                DrawSprite(list.SpriteAt(command.index));
                break;
            case DrawList::Kind::Geometry:
                DrawGeometry(list, list.GeometryAt(command.index));
                break;
            case DrawList::Kind::Text:
                DrawText(list.TextAt(command.index));
                break;
            case DrawList::Kind::TextRun:
                DrawTextRun(list.TextRunAt(command.index));
                break;
            case DrawList::Kind::Clip:
                if (command.index == DrawList::kNoClip) {
                    SDL_RenderSetClipRect(_renderer, nullptr);
                    _clip = {0, 0, Width(), Height()};
                } else {
                    const PixelRect& area = list.ClipAt(command.index);
                    // A negative size becomes an empty area, in which nothing is drawn. _clip is
                    // kept beside SDL's own clip because BlendOver and BlendTransformed never ask
                    // SDL for it.
                    _clip = {area.x, area.y, std::max(area.width, 0), std::max(area.height, 0)};
                    SDL_RenderSetClipRect(_renderer, &_clip);
                }
                break;
        }
    }
    // The clip would otherwise outlast the list and cut whatever is drawn next.
    SDL_RenderSetClipRect(_renderer, nullptr);
    DropUnusedImages();
}

void SdlRenderer::SyncAtlas(const SpriteAtlas* atlas) {
    const Image* texture = atlas != nullptr ? &atlas->Texture() : nullptr;
    const void* pixels = texture != nullptr ? texture->Pixels().data() : nullptr;
    int width = texture != nullptr ? texture->Width() : 0;
    int height = texture != nullptr ? texture->Height() : 0;
    // The atlas counts as unchanged while its address, pixel buffer and size are the same. Pixels
    // rewritten inside the same buffer are not noticed, so new content has to come in a new buffer
    // or size.
    if (atlas == _atlas && pixels == _atlasPixels && width == _atlasWidth && height == _atlasHeight) return;
    // The bake cache lets go of the old surface before it is freed below, and gets the new one
    // once it exists.
    if (_bakes != nullptr) _bakes->SetAtlas(nullptr);
    if (_atlasTexture != nullptr) SDL_DestroyTexture(_atlasTexture);
    if (_atlasSurface != nullptr) SDL_FreeSurface(_atlasSurface);
    // Kept beside the texture because the direct blends and the bakes read atlas pixels from
    // memory. With no atlas, an empty one or a failed conversion both stay null, and sprites are
    // skipped.
    _atlasSurface = texture != nullptr && !texture->Empty() ? Convert(*texture) : nullptr;
    _atlasTexture = _atlasSurface != nullptr ? Upload(_renderer, _atlasSurface) : nullptr;
    if (_bakes != nullptr) _bakes->SetAtlas(_atlasSurface);
    // Remembered even when the upload failed, so a failing atlas is not converted again and logged
    // every frame.
    _atlas = atlas;
    _atlasPixels = pixels;
    _atlasWidth = width;
    _atlasHeight = height;
}

SDL_Texture* SdlRenderer::TextureOf(const Image& image, uint64_t version) {
    // Keyed by the image's address; a first use creates an entry with no texture, which the check
    // below then fills.
    ImageTexture& entry = _images[&image];
    if (entry.texture == nullptr || entry.version != version || entry.width != image.Width() ||
        entry.height != image.Height()) {
        if (entry.texture != nullptr) SDL_DestroyTexture(entry.texture);
        // A failed upload leaves a null texture in the entry, so the next use tries again.
        entry = {Upload(_renderer, image), version, image.Width(), image.Height(), 0};
    }
    // Stamped on every use, not just on upload, or DropUnusedImages would drop it at the end of
    // this frame.
    entry.lastFrame = _frame;
    return entry.texture;
}

void SdlRenderer::DropUnusedImages() {
    // Images not drawn this frame may be gone by the next: their textures go (drawing one again re-uploads
    // it).
    std::erase_if(_images, [this](auto& item) {
        if (item.second.lastFrame == _frame) return false;
        if (item.second.texture != nullptr) SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

void SdlRenderer::DrawSprite(const DrawList::SpriteQuad& quad) {
    if (_atlasTexture == nullptr) return;
    if (_bakes != nullptr && DrawBaked(quad)) return;
    // Colour and alpha stay set on the shared atlas texture, so each draw sets its own instead of
    // relying on what the last one left.
    SDL_SetTextureColorMod(_atlasTexture, quad.color.r, quad.color.g, quad.color.b);
    SDL_SetTextureAlphaMod(_atlasTexture, quad.color.a);
    SDL_Rect source{quad.source.x, quad.source.y, quad.source.width, quad.source.height};
    SDL_FRect dest{quad.dest.x, quad.dest.y, quad.dest.width, quad.dest.height};
    SDL_FPoint centre{quad.centre.x, quad.centre.y};
    int flip = (quad.flipX ? SDL_FLIP_HORIZONTAL : 0) | (quad.flipY ? SDL_FLIP_VERTICAL : 0);
    // A software frame turns a sprite it has not baked (one that keeps changing) without smoothing,
    // which costs a fraction of smoothing it.
    if (_bakes != nullptr) SDL_SetTextureScaleMode(_atlasTexture, SDL_ScaleModeNearest);
    SDL_RenderCopyExF(_renderer, _atlasTexture, &source, &dest, quad.angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
    _sdlPending = true;
    // Put back because textured geometry may draw from the same atlas texture and expects
    // smoothing.
    if (_bakes != nullptr) SDL_SetTextureScaleMode(_atlasTexture, SDL_ScaleModeLinear);
}

// Returns false only for a software window's sprite that has no bake, which DrawSprite then draws
// through SDL.
bool SdlRenderer::DrawBaked(const DrawList::SpriteQuad& quad) {
    // Software frames snap sprites to whole pixels, so every copy is a same-size blend.
    auto snap = [](float value) { return static_cast<int>(std::lround(value)); };
    // A sprite that is neither turned, flipped, tinted nor scaled needs no bake: its atlas pixels
    // are copied as they are. The sizes are compared after rounding, so a width of 32.4 still
    // matches a source of 32.
    bool plain = quad.angle == 0.0f && !quad.flipX && !quad.flipY && quad.color.r == 255 &&
                 quad.color.g == 255 && quad.color.b == 255 && snap(quad.dest.width) == quad.source.width &&
                 snap(quad.dest.height) == quad.source.height;
    SDL_Rect source{quad.source.x, quad.source.y, quad.source.width, quad.source.height};
    if (plain && _surface != nullptr) {
        BlendDirect(_atlasSurface, source, snap(quad.dest.x), snap(quad.dest.y), quad.color.a);
        return true;
    }
    if (plain) {
        SDL_SetTextureColorMod(_atlasTexture, 255, 255, 255);
        SDL_SetTextureAlphaMod(_atlasTexture, quad.color.a);
        SDL_Rect dest{snap(quad.dest.x), snap(quad.dest.y), quad.source.width, quad.source.height};
        SDL_RenderCopy(_renderer, _atlasTexture, &source, &dest);
        _sdlPending = true;
        return true;
    }
    internal::SpriteBakeCache::Baked baked = _bakes->Get(quad);
    // The bake's offset is measured from the turning point, since a turned picture's box no longer
    // starts at the sprite's corner.
    int x = snap(quad.dest.x + quad.centre.x + baked.offset.x);
    int y = snap(quad.dest.y + quad.centre.y + baked.offset.y);
    if (baked.pixels != nullptr) {
        BlendDirect(baked.pixels, {0, 0, baked.width, baked.height}, x, y, quad.color.a);
        return true;
    }
    // Neither pixels nor a texture came back, so the sprite is sampled straight from the atlas.
    // Like BlendDirect, this writes to the surface itself and needs SDL's queue flushed first.
    if (baked.texture == nullptr && _surface != nullptr) {
        if (_sdlPending) SDL_RenderFlush(_renderer);
        _sdlPending = false;
        BlendTransformed(_surface, _atlasSurface, quad, _clip);
        return true;
    }
    if (baked.texture == nullptr) return false;
    // Alpha is left to the moment of copying, so a fading sprite sets only this.
    SDL_SetTextureAlphaMod(baked.texture, quad.color.a);
    SDL_Rect dest{x, y, baked.width, baked.height};
    SDL_RenderCopy(_renderer, baked.texture, nullptr, &dest);
    _sdlPending = true;
    return true;
}

void SdlRenderer::BlendDirect(const SDL_Surface* picture, SDL_Rect area, int x, int y, uint8_t alpha) {
    // Whatever SDL still has queued lies below this picture.
    if (_sdlPending) SDL_RenderFlush(_renderer);
    // Nothing is queued after the flush, so ten directly blended sprites in a row flush once, not
    // ten times.
    _sdlPending = false;
    BlendOver(_surface, picture, area, x, y, alpha, _clip);
}

void SdlRenderer::DrawGeometry(const DrawList& list, const DrawList::Geometry& geometry) {
    SDL_Texture* texture = nullptr;
    if (geometry.textured) {
        // Geometry that is textured but names no image of its own takes its texture from the
        // atlas.
        texture =
            geometry.image != nullptr ? TextureOf(*geometry.image, geometry.imageVersion) : _atlasTexture;
        if (texture == nullptr) return;
        // The vertices bring their own colours, so a tint left by an earlier sprite has to be
        // cleared.
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    // The indices count from the geometry's first vertex, as SDL is given a pointer to that one
    // rather than to the whole list.
    const DrawVertex* vertices = list.Vertices().data() + geometry.firstVertex;
    const int* indices = list.Indices().data() + geometry.firstIndex;
    constexpr int kStride = sizeof(DrawVertex);
    // DrawVertex is laid out as SDL_Vertex: two floats, four colour bytes, two floats.
    static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
    SDL_RenderGeometryRaw(_renderer, texture, &vertices->x, kStride,
                          reinterpret_cast<const SDL_Color*>(&vertices->color), kStride, &vertices->u,
                          kStride, static_cast<int>(geometry.vertexCount), indices,
                          static_cast<int>(geometry.indexCount), sizeof(int));
    _sdlPending = true;
}

void SdlRenderer::DrawText(const DrawList::TextBlock& block) {
    if (!_fonts.IsLoaded()) return;
    // The fonts measure the text for the layout here and also draw its runs through _texts.
    RichTextLayout layout(block.text, block.options, _fonts);
    Vector2 topLeft = block.point + AnchorOffset(block.anchor, layout.Size());
    for (const RichTextLayout::Run& run : layout.Runs()) {
        Pixel color = DrawList::ToPixel(run.color);
        if (color.a == 0) continue;
        // The colour is part of what is asked of the cache but the alpha is not, so text fading in
        // or out can reuse one texture.
        internal::TextTextureCache::Entry entry =
            _texts.Get(run.text, run.pixelSize, run.bold, color.r, color.g, color.b);
        if (entry.texture == nullptr) continue;
        SDL_SetTextureAlphaMod(entry.texture, color.a);
        // Uses the texture's own size instead of the run's measured one, so the glyphs are not
        // stretched.
        SDL_FRect dest{topLeft.x + run.position.x, topLeft.y + run.position.y,
                       static_cast<float>(entry.width), static_cast<float>(entry.height)};
        // The whole block turns about its anchor point.
        SDL_FPoint centre{block.point.x - dest.x, block.point.y - dest.y};
        // SDL takes the turning point relative to each run's corner: with the block's point at
        // 100, 100 and a run at 80, 90 it is 20, 10. So all runs turn as one piece.
        SDL_RenderCopyExF(_renderer, entry.texture, nullptr, &dest, block.angle, &centre, SDL_FLIP_NONE);
        _sdlPending = true;
    }
}

// Draws one run at a position already worked out by the caller, with no layout or anchor; its
// turning point counts from the run's top-left.
void SdlRenderer::DrawTextRun(const DrawList::TextRun& run) {
    Pixel color = DrawList::ToPixel(run.color);
    if (color.a == 0 || !_fonts.IsLoaded()) return;
    internal::TextTextureCache::Entry entry =
        _texts.Get(run.text, run.pixelSize, run.bold, color.r, color.g, color.b);
    if (entry.texture == nullptr) return;
    SDL_SetTextureAlphaMod(entry.texture, color.a);
    // A positive width stretches or squeezes the run to that many pixels; zero or less keeps the
    // texture's own width. The height is never scaled.
    float width = run.width > 0.0f ? run.width : static_cast<float>(entry.width);
    SDL_FRect dest{run.position.x, run.position.y, width, static_cast<float>(entry.height)};
    SDL_FPoint centre{run.centre.x, run.centre.y};
    SDL_RenderCopyExF(_renderer, entry.texture, nullptr, &dest, run.angle, &centre, SDL_FLIP_NONE);
    _sdlPending = true;
}

}  // namespace engine
