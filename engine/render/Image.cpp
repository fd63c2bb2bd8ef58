/*
 * Holds the pixel-buffer operations: clipped copying, and PNG reading and writing through
 * SDL2_image. Blit does all clipping by intersecting rectangles, and Crop builds on it. Saving and
 * loading first ask for the image library and report its problem when it is unavailable; SDL
 * surfaces live only inside those calls, so an Image always owns plain RGBA memory.
 */
#include "engine/render/Image.h"

#include "engine/render/internal/ImageLibrary.h"
#include "engine/runtime/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace engine {

PixelRect PixelRect::Intersection(const PixelRect& o) const {
    int left = std::max(x, o.x);
    int top = std::max(y, o.y);
    int right = std::min(Right(), o.Right());
    int bottom = std::min(Bottom(), o.Bottom());
    // Rectangles that only touch count as apart: x 0..4 and x 4..8 give right == left and a zero
    // size.
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

// The pixel count uses the clamped members, not the arguments, which relies on _width and _height
// being declared before _pixels.
Image::Image(int width, int height)
    : _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * _height) {}

void Image::Fill(Pixel pixel) {
    std::fill(_pixels.begin(), _pixels.end(), pixel);
}

void Image::Blit(const Image& source, PixelRect area, int x, int y) {
    PixelRect from = area.Intersection(source.Bounds());
    // Shift the destination by whatever the clip cut from the source's top-left.
    x += from.x - area.x;
    // An area starting at x = -2 and placed at 0 is cut to start at 0, so its first real pixel
    // lands at x = 2.
    y += from.y - area.y;
    PixelRect to = PixelRect{x, y, from.width, from.height}.Intersection(Bounds());
    if (to.Empty()) return;
    // Whatever the destination clip removed is skipped in the source too: a full source placed at
    // x = -3 starts at to.x = 0 and reads from column 3.
    int sx = from.x + (to.x - x);
    int sy = from.y + (to.y - y);
    for (int row = 0; row < to.height; ++row) {
        std::memcpy(Row(to.y + row) + to.x, source.Row(sy + row) + sx, sizeof(Pixel) * to.width);
    }
}

Image Image::Crop(PixelRect area) const {
    // Clipping first sizes the result to the pixels that exist, so it can be smaller than the area
    // asked for, and is empty when nothing overlaps.
    PixelRect clipped = area.Intersection(Bounds());
    Image out(clipped.width, clipped.height);
    out.Blit(*this, clipped, 0, 0);
    return out;
}

bool Image::SavePng(const std::string& path) const {
    if (Empty()) {
        Log::Error(Log::Format("Image: cannot save an empty image to {0}", path));
        return false;
    }
    const internal::ImageLibrary* library = internal::ImageLibrary::Get();
    if (library == nullptr) {
        Log::Error(Log::Format("Image: cannot write {0}: {1}", path, internal::ImageLibrary::Problem()));
        return false;
    }
    // IMG_SavePNG only reads the surface, so wrapping our buffer without a copy is safe.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(_pixels.data()), _width,
                                                              _height, 32, Pitch(), SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        Log::Error(Log::Format("Image: cannot wrap pixels for {0}: {1}", path, SDL_GetError()));
        return false;
    }
    int result = library->IMG_SavePNG(surface, path.c_str());
    // Frees only the surface header; the pixels still belong to this image.
    SDL_FreeSurface(surface);
    if (result != 0) {
        Log::Error(Log::Format("Image: cannot write {0}: {1}", path, SDL_GetError()));
        return false;
    }
    return true;
}

Image Image::LoadPng(const std::string& path) {
    const internal::ImageLibrary* library = internal::ImageLibrary::Get();
    if (library == nullptr) {
        Log::Error(Log::Format("Image: cannot read {0}: {1}", path, internal::ImageLibrary::Problem()));
        return {};
    }
    SDL_Surface* loaded = library->IMG_Load(path.c_str());
    if (loaded == nullptr) {
        Log::Error(Log::Format("Image: cannot read {0}: {1}", path, SDL_GetError()));
        return {};
    }
    // Files may decode to palettes or other channel orders, so everything is converted to the r,
    // g, b, a bytes Pixel expects.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Released before the check below, so a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) {
        Log::Error(Log::Format("Image: cannot convert {0}: {1}", path, SDL_GetError()));
        return {};
    }
    Image image(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because an SDL row may carry padding (pitch), while Image rows have none.
    for (int y = 0; y < rgba->h; ++y) {
        std::memcpy(image.Row(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    sizeof(Pixel) * rgba->w);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

}  // namespace engine
