#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

// One pixel: 8-bit channels, straight (not premultiplied) alpha, bytes in memory r, g, b, a.
struct Pixel {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr bool operator==(const Pixel&) const = default;
};

// Integer rectangle in pixels, top-left origin, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    constexpr bool operator==(const PixelRect&) const = default;
    constexpr int Right() const { return x + width; }
    constexpr int Bottom() const { return y + height; }
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr bool Overlaps(const PixelRect& o) const {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    // The overlap of both rectangles; empty (zero size) when they do not overlap.
    PixelRect Intersection(const PixelRect& o) const;
};

// An RGBA8 pixel buffer with straight alpha, the layout PNG files and SDL's default blend mode use.
// Rows are stored top to bottom without padding, so the buffer uploads as SDL_PIXELFORMAT_RGBA32.
class Image {
public:
    Image() = default;
    // A `width` x `height` image of transparent black; negative sizes count as 0.
    Image(int width, int height);

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _width == 0 || _height == 0; }
    PixelRect Bounds() const { return {0, 0, _width, _height}; }

    // The pixel at column x, row y; valid for 0 <= x < Width(), 0 <= y < Height().
    Pixel& At(int x, int y) { return _pixels[static_cast<size_t>(y) * _width + x]; }
    const Pixel& At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
    // Row y, Width() pixels long; valid while the image is not resized.
    Pixel* Row(int y) { return _pixels.data() + static_cast<size_t>(y) * _width; }
    const Pixel* Row(int y) const { return _pixels.data() + static_cast<size_t>(y) * _width; }
    std::span<Pixel> Pixels() { return _pixels; }
    std::span<const Pixel> Pixels() const { return _pixels; }
    // Bytes per row (the SDL "pitch").
    int Pitch() const { return _width * static_cast<int>(sizeof(Pixel)); }

    void Fill(Pixel pixel);
    // Copies `area` of `source` so that its top-left lands at (x, y), replacing (not blending) the
    // pixels; whatever falls outside either image is skipped.
    void Blit(const Image& source, PixelRect area, int x, int y);
    void Blit(const Image& source, int x, int y) { Blit(source, source.Bounds(), x, y); }
    // A copy of `area` (clipped to the image).
    Image Crop(PixelRect area) const;

    // Writes the image as a PNG file; false (and an error in the log) when it cannot be written.
    bool SavePng(const std::string& path) const;
    // Reads a PNG (or any format SDL2_image reads); an empty image (and an error in the log) on failure.
    static Image LoadPng(const std::string& path);

private:
    int _width = 0;
    int _height = 0;
    std::vector<Pixel> _pixels;
};

}  // namespace engine
