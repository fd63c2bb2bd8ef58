#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Rasterising settles whole blocks from one distance sample at their centre: a block farther from the
// outline than its reach is empty, one deeper inside is full. Reach = the farthest pixel centre of the
// block from its centre, plus the half pixel of the coverage ramp and a margin for distance estimates
// that are not exact.
constexpr int kBlock = 8;
constexpr int kSubBlock = 4;
constexpr int kCell = 2;
constexpr float kRampAndMargin = 0.5f + 0.3f;
constexpr float kBlockReach = 4.95f + kRampAndMargin;
constexpr float kSubBlockReach = 2.13f + kRampAndMargin;
constexpr float kCellReach = 0.71f + kRampAndMargin;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// A colour ready for blending: channels clamped and scaled to 0..255, and its opaque pixel.
struct Source {
    float r, g, b, a;
    Pixel solid;

    explicit Source(const Color& c)
        : r(Mathf::Clamp01(c.r) * 255.0f),
          g(Mathf::Clamp01(c.g) * 255.0f),
          b(Mathf::Clamp01(c.b) * 255.0f),
          a(Mathf::Clamp01(c.a)),
          solid{ToByte(c.r), ToByte(c.g), ToByte(c.b), 255} {}
};

// Rounds a value already within 0..255.
std::uint8_t Round(float v) {
    return static_cast<std::uint8_t>(std::min(v + 0.5f, 255.0f));
}

// Source-over of a straight-alpha colour with `coverage` onto a straight-alpha pixel.
void Blend(Pixel& dst, const Source& src, float coverage) {
    float sa = src.a * coverage;
    if (sa <= 0.0f) return;
    if (sa >= 1.0f) {
        dst = src.solid;
        return;
    }
    if (dst.a == 0) {
        dst = {src.solid.r, src.solid.g, src.solid.b, Round(sa * 255.0f)};
        return;
    }
    float keep = 1.0f - sa;
    if (dst.a == 255) {
        // Over an opaque pixel the result stays opaque and needs no division.
        dst.r = Round(src.r * sa + dst.r * keep);
        dst.g = Round(src.g * sa + dst.g * keep);
        dst.b = Round(src.b * sa + dst.b * keep);
        return;
    }
    float da = dst.a * (1.0f / 255.0f) * keep;
    float oa = sa + da;
    float inv = 1.0f / oa;
    float s = sa * inv, k = da * inv;
    dst.r = Round(src.r * s + dst.r * k);
    dst.g = Round(src.g * s + dst.g * k);
    dst.b = Round(src.b * s + dst.b * k);
    dst.a = Round(oa * 255.0f);
}

// Calls visit(x, y, coverage) for every pixel of `area` that the shape touches.
template <class Visit>
void Rasterise(const Shape& shape, PixelRect area, Visit&& visit) {
    auto each = [&](PixelRect block, float coverage) {
        for (int y = block.y; y < block.Bottom(); ++y) {
            for (int x = block.x; x < block.Right(); ++x) visit(x, y, coverage);
        }
    };
    auto blocks = [&](PixelRect region, int size, auto&& settle) {
        for (int y = region.y; y < region.Bottom(); y += size) {
            for (int x = region.x; x < region.Right(); x += size) {
                settle(
                    PixelRect{x, y, std::min(size, region.Right() - x), std::min(size, region.Bottom() - y)});
            }
        }
    };
    auto centre = [](PixelRect b) { return Vector2{b.x + b.width * 0.5f, b.y + b.height * 0.5f}; };
    blocks(area, kBlock, [&](PixelRect block) {
        float d = shape.Distance(centre(block));
        if (d > kBlockReach) return;
        if (d < -kBlockReach) return each(block, 1.0f);
        // Only the parts near a block matter for its pixels.
        Shape local = shape.Near(centre(block), kBlockReach);
        blocks(block, kSubBlock, [&](PixelRect sub) {
            float ds = local.Distance(centre(sub));
            if (ds > kSubBlockReach) return;
            if (ds < -kSubBlockReach) return each(sub, 1.0f);
            blocks(sub, kCell, [&](PixelRect cell) {
                float dc = local.Distance(centre(cell));
                if (dc > kCellReach) return;
                if (dc < -kCellReach) return each(cell, 1.0f);
                for (int y = cell.y; y < cell.Bottom(); ++y) {
                    for (int x = cell.x; x < cell.Right(); ++x) {
                        float coverage = Mathf::Clamp01(0.5f - local.Distance({x + 0.5f, y + 0.5f}));
                        if (coverage > 0.0f) visit(x, y, coverage);
                    }
                }
            });
        });
    });
}

// A single-channel float buffer over `area` of a grid whose cells are `scale` x `scale` image pixels.
struct Mask {
    PixelRect area;
    int scale = 1;
    std::vector<float> values;

    Mask(PixelRect a, int s) : area(a), scale(s), values(static_cast<size_t>(a.width) * a.height, 0.0f) {}
    float& At(int i, int j) { return values[static_cast<size_t>(j - area.y) * area.width + (i - area.x)]; }
    float Cell(int i, int j) const {
        if (i < area.x || j < area.y || i >= area.Right() || j >= area.Bottom()) return 0.0f;
        return values[static_cast<size_t>(j - area.y) * area.width + (i - area.x)];
    }
    // The value at the centre of image pixel (x, y), interpolated between cells.
    // Calls visit(x, y, value) for every image pixel of `region`, interpolating row by row.
    template <class Visit>
    void ForEachPixel(PixelRect region, Visit&& visit) const {
        std::vector<int> column(static_cast<size_t>(region.width));
        std::vector<float> weight(static_cast<size_t>(region.width));
        for (int x = 0; x < region.width; ++x) {
            float u = (region.x + x + 0.5f) / scale - 0.5f;
            column[x] = static_cast<int>(std::floor(u));
            weight[x] = u - column[x];
        }
        // Each row of cells is interpolated across once; image rows then blend two of those.
        auto across = [&](int j, std::vector<float>& out) {
            for (int x = 0; x < region.width; ++x) {
                int i = column[x];
                out[x] = Cell(i, j) + (Cell(i + 1, j) - Cell(i, j)) * weight[x];
            }
        };
        std::vector<float> upper(static_cast<size_t>(region.width)), lower(upper.size());
        int upperRow = std::numeric_limits<int>::min();
        for (int y = region.y; y < region.Bottom(); ++y) {
            float v = (y + 0.5f) / scale - 0.5f;
            int j = static_cast<int>(std::floor(v));
            float fv = v - j;
            if (j != upperRow) {
                if (j == upperRow + 1) {
                    std::swap(upper, lower);
                } else {
                    across(j, upper);
                }
                across(j + 1, lower);
                upperRow = j;
            }
            for (int x = 0; x < region.width; ++x)
                visit(region.x + x, y, upper[x] + (lower[x] - upper[x]) * fv);
        }
    }
};

// One box-blur pass of `radius` along each row, zero outside.
void RowPass(std::vector<float>& data, std::vector<float>& line, int width, int height, int radius) {
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    for (int y = 0; y < height; ++y) {
        float* row = data.data() + static_cast<size_t>(y) * width;
        std::copy(row, row + width, line.begin());
        float sum = 0.0f;
        for (int i = 0; i < std::min(radius, width); ++i) sum += line[i];
        for (int x = 0; x < width; ++x) {
            if (x + radius < width) sum += line[x + radius];
            if (x - radius - 1 >= 0) sum -= line[x - radius - 1];
            row[x] = sum * scale;
        }
    }
}

// The same down each column, a whole row at a time so memory is read in order.
void ColumnPass(std::vector<float>& data, std::vector<float>& source, std::vector<float>& sums, int width,
                int height, int radius) {
    float scale = 1.0f / static_cast<float>(2 * radius + 1);
    source = data;
    std::fill(sums.begin(), sums.end(), 0.0f);
    auto row = [&](int y) { return source.data() + static_cast<size_t>(y) * width; };
    for (int y = 0; y < std::min(radius, height); ++y) {
        const float* in = row(y);
        for (int x = 0; x < width; ++x) sums[x] += in[x];
    }
    for (int y = 0; y < height; ++y) {
        if (y + radius < height) {
            const float* in = row(y + radius);
            for (int x = 0; x < width; ++x) sums[x] += in[x];
        }
        if (y - radius - 1 >= 0) {
            const float* out = row(y - radius - 1);
            for (int x = 0; x < width; ++x) sums[x] -= out[x];
        }
        float* target = data.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) target[x] = sums[x] * scale;
    }
}

// Three box passes each way: close to a Gaussian of sigma `blur` / 2 (in the mask's cells).
void Blur(Mask& mask, float blur) {
    float sigma = blur * 0.5f;
    int radius = static_cast<int>(std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f));
    if (radius <= 0) return;
    const int w = mask.area.width, h = mask.area.height;
    std::vector<float> line(static_cast<size_t>(w)), sums(static_cast<size_t>(w)), source;
    for (int pass = 0; pass < 3; ++pass) RowPass(mask.values, line, w, h, radius);
    for (int pass = 0; pass < 3; ++pass) ColumnPass(mask.values, source, sums, w, h, radius);
}

int FloorDiv(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

// The coverage of `shape` over image pixels `area`, blurred by `blur` pixels. Wide blurs are worked
// out on a coarser grid: a soft edge loses nothing, and it costs a quarter or less.
Mask BlurredCoverage(const Shape& shape, PixelRect area, float blur) {
    int scale = blur >= 16.0f ? 4 : (blur >= 5.0f ? 2 : 1);
    int left = FloorDiv(area.x, scale), top = FloorDiv(area.y, scale);
    int right = FloorDiv(area.Right() + scale - 1, scale),
        bottom = FloorDiv(area.Bottom() + scale - 1, scale);
    Mask mask({left, top, right - left, bottom - top}, scale);
    Shape grid = scale == 1 ? shape : shape.Scaled(1.0f / static_cast<float>(scale), {0, 0});
    Rasterise(grid, mask.area, [&](int i, int j, float c) { mask.At(i, j) = c; });
    Blur(mask, blur / static_cast<float>(scale));
    return mask;
}

PixelRect ToPixels(Rect r) {
    int left = static_cast<int>(std::floor(r.x)), top = static_cast<int>(std::floor(r.y));
    int right = static_cast<int>(std::ceil(r.x + r.width)),
        bottom = static_cast<int>(std::ceil(r.y + r.height));
    return {left, top, std::max(right - left, 0), std::max(bottom - top, 0)};
}

}  // namespace

PixelRect Painter::Clip(Rect bounds) const {
    return ToPixels(bounds).Intersection(_target.Bounds());
}

void Painter::Fill(const Shape& shape, const Paint& paint) {
    PixelRect area = Clip(shape.Bounds());
    if (area.Empty()) return;
    if (paint.IsSolid()) {
        Source colour(paint.At({}));
        Rasterise(shape, area, [&](int x, int y, float c) { Blend(_target.At(x, y), colour, c); });
        return;
    }
    Rasterise(shape, area, [&](int x, int y, float c) {
        Blend(_target.At(x, y), Source(paint.At({x + 0.5f, y + 0.5f})), c);
    });
}

void Painter::Stroke(const Shape& shape, float width, const Paint& paint) {
    Fill(shape.Outline(width), paint);
}

void Painter::Shadow(const Shape& shape, Color colour, Vector2 offset, float blur) {
    Shape moved = shape.Moved(offset);
    int spread = static_cast<int>(std::ceil(blur * 1.5f)) + 1;
    const Rect image{0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
    PixelRect area = ToPixels(moved.Bounds().Grown(static_cast<float>(spread)))
                         .Intersection(ToPixels(image.Grown(static_cast<float>(spread))));
    if (area.Empty()) return;
    Mask mask = BlurredCoverage(moved, area, blur);
    Source source(colour);
    mask.ForEachPixel(area.Intersection(_target.Bounds()), [&](int x, int y, float c) {
        if (c > 0.002f) Blend(_target.At(x, y), source, c);
    });
}

void Painter::InnerShadow(const Shape& shape, Color colour, Vector2 offset, float blur) {
    PixelRect area = Clip(shape.Bounds());
    if (area.Empty()) return;
    // Light from beyond the blur's reach of the shape cannot reach into it.
    int spread = static_cast<int>(std::ceil(blur * 1.5f)) + 2;
    Mask light = BlurredCoverage(shape.Moved(offset),
                                 ToPixels(shape.Bounds().Grown(static_cast<float>(spread))), blur);
    Source source(colour);
    Mask cover(area, 1);
    Rasterise(shape, area, [&](int x, int y, float c) { cover.At(x, y) = c; });
    light.ForEachPixel(area, [&](int x, int y, float lit) {
        float shade = cover.At(x, y) * (1.0f - lit);
        if (shade > 0.002f) Blend(_target.At(x, y), source, shade);
    });
}

}  // namespace engine
