/*
 * Records one frame as a list of commands, each holding a kind and an index into the storage for
 * that kind, so that playing the commands in order reproduces the drawing order. Begin must come
 * first: it empties the storage and sets the atlas that sprite calls depend on. Unturned sprite
 * pieces become quads, while turned slices, polygons and plain shapes become triangles in shared
 * vertex and index arrays. Consecutive triangles of the same texturing grow one command. Clips are
 * recorded as commands too, with a stack to restore the enclosing area.
 */
#include "engine/render/DrawList.h"

#include "engine/render/SpriteAtlas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

// `point` turned by `degrees` clockwise on screen (y down) about `origin`.
Vector2 Turn(Vector2 point, Vector2 origin, float degrees) {
    // Unturned points come back exactly as given, with no rounding from the sums below.
    if (degrees == 0.0f) return point;
    float radians = degrees * Mathf::Deg2Rad;
    float c = std::cos(radians);
    float s = std::sin(radians);
    Vector2 d = point - origin;
    // With y pointing down this turns clockwise: (1, 0) about (0, 0) by 90 degrees becomes (0, 1),
    // which is below.
    return {origin.x + d.x * c - d.y * s, origin.y + d.x * s + d.y * c};
}

// One column or row of a 9-slice: destination and source extents of its three bands.
struct Bands {
    // Low border, middle, high border, in output pixels.
    std::array<float, 3> dest;
    // The same three bands in atlas pixels; borders are not scaled here.
    std::array<int, 3> source;
};

// Borders take their scaled size and the middle gets the rest: dest 100, source 32, borders 8 and
// 8 at scale 2 give dest bands 16, 68, 16 from source bands 8, 16, 8.
Bands SliceBands(float destSize, int sourceSize, int lowBorder, int highBorder, float borderScale) {
    float low = static_cast<float>(lowBorder) * borderScale;
    float high = static_cast<float>(highBorder) * borderScale;
    if (low + high > destSize && low + high > 0.0f) {
        // Both borders shrink by one factor, keeping their proportion: 16 + 16 in a dest of 20
        // gives 0.625, so 10 each and no middle.
        float shrink = destSize / (low + high);
        low *= shrink;
        high *= shrink;
    }
    return {{low, destSize - low - high, high}, {lowBorder, sourceSize - lowBorder - highBorder, highBorder}};
}

}  // namespace

void DrawList::Begin(int width, int height, Color clear, const SpriteAtlas* atlas) {
    _width = width;
    _height = height;
    _clear = clear;
    // Only the pointer is kept, so the atlas must outlive the list's use of it in this frame.
    _atlas = atlas;
    // The lists are emptied together because commands and the clip stack hold indices into the
    // others. A clip left open in the previous frame ends here too. The polygon scratch vectors
    // are left out, as each use clears them itself.
    _commands.clear();
    _sprites.clear();
    _geometry.clear();
    _texts.clear();
    _runs.clear();
    _clips.clear();
    _clipStack.clear();
    _vertices.clear();
    _indices.clear();
}

void DrawList::AddSprite(const Sprite& sprite, Rect dest, Color color, float angle, Vector2 pivot, bool flipX,
                         bool flipY) {
    if (_atlas == nullptr || dest.width <= 0.0f || dest.height <= 0.0f) return;
    // AddPiece wants the turning point in pixels from dest's corner, so a pivot of 0.5 on a width
    // of 40 becomes 20.
    AddPiece(sprite.rect, dest, ToPixel(color), angle, {pivot.x * dest.width, pivot.y * dest.height}, flipX,
             flipY);
}

void DrawList::AddSliced(const Sprite& sprite, Rect dest, Color color, float borderScale, float angle,
                         Vector2 pivot, bool flipX, bool flipY) {
    if (_atlas == nullptr || dest.width <= 0.0f || dest.height <= 0.0f) return;
    if (!sprite.border.IsSliced()) {
        AddSprite(sprite, dest, color, angle, pivot, flipX, flipY);
        return;
    }
    const SliceBorder& border = sprite.border;
    Bands columns = SliceBands(dest.width, sprite.rect.width, border.left, border.right, borderScale);
    Bands rows = SliceBands(dest.height, sprite.rect.height, border.top, border.bottom, borderScale);
    // One absolute point shared by the nine pieces, so that they turn as a single picture.
    Vector2 turnPoint{dest.x + pivot.x * dest.width, dest.y + pivot.y * dest.height};
    Pixel pixel = ToPixel(color);
    float y = dest.y;
    for (int row = 0; row < 3; ++row) {
        // A flipped slice shows the mirrored band of the source, itself mirrored.
        int sourceRow = flipY ? 2 - row : row;
        // The band starts after the bands before it: source rows of 8, 16 and 8 pixels start at 0,
        // 8 and 24.
        int sourceY =
            sprite.rect.y + (sourceRow == 0 ? 0 : rows.source[0] + (sourceRow == 2 ? rows.source[1] : 0));
        // The size follows the source band, not the position, so unequal borders move with a flip:
        // rows of 10, 80 and 20 are laid out as 20, 80, 10.
        float height = rows.dest[static_cast<size_t>(sourceRow)];
        float x = dest.x;
        for (int column = 0; column < 3; ++column) {
            int sourceColumn = flipX ? 2 - column : column;
            int sourceX =
                sprite.rect.x +
                (sourceColumn == 0 ? 0 : columns.source[0] + (sourceColumn == 2 ? columns.source[1] : 0));
            float width = columns.dest[static_cast<size_t>(sourceColumn)];
            PixelRect source{sourceX, sourceY, columns.source[static_cast<size_t>(sourceColumn)],
                             rows.source[static_cast<size_t>(sourceRow)]};
            // Bands without a border or without room are skipped, yet x and y still advance by
            // their size.
            if (width > 0.0f && height > 0.0f && !source.Empty()) {
                // Turned pieces copied one by one would leave seams: turned slices become one mesh.
                if (angle == 0.0f) {
                    AddPiece(source, {x, y, width, height}, pixel, angle, turnPoint - Vector2{x, y}, flipX,
                             flipY);
                } else {
                    AddTurnedPiece(source, {x, y, width, height}, pixel, angle, turnPoint, flipX, flipY);
                }
            }
            x += width;
        }
        y += height;
    }
}

void DrawList::AddRect(Rect dest, Color color, float angle, Vector2 pivot) {
    Vector2 turnPoint{dest.x + pivot.x * dest.width, dest.y + pivot.y * dest.height};
    Vector2 corners[4] = {Turn({dest.x, dest.y}, turnPoint, angle),
                          Turn({dest.x + dest.width, dest.y}, turnPoint, angle),
                          Turn({dest.x + dest.width, dest.y + dest.height}, turnPoint, angle),
                          Turn({dest.x, dest.y + dest.height}, turnPoint, angle)};
    Color colors[4] = {color, color, color, color};
    AddQuad(corners, colors);
}

void DrawList::AddQuad(const Vector2 (&corners)[4], const Color (&colors)[4]) {
    DrawVertex vertices[4];
    for (int i = 0; i < 4; ++i) vertices[i] = {corners[i].x, corners[i].y, ToPixel(colors[i]), 0.0f, 0.0f};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    AddGeometry(vertices, kIndices, false);
}

// The spans must not view this list's own vertices or indices, since those arrays may move while
// they grow here.
void DrawList::AddGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices,
                           bool textured) {
    if (vertices.empty() || indices.empty() || (textured && _atlas == nullptr)) return;
    // Only the very last command may be extended. A sprite, text or clip in between starts a new
    // batch, because joining across it would change the drawing order. Geometry with its own image
    // is not extended either.
    bool batch = !_commands.empty() && _commands.back().kind == Kind::Geometry &&
                 _geometry[_commands.back().index].textured == textured &&
                 _geometry[_commands.back().index].image == nullptr;
    if (!batch) {
        _commands.push_back({Kind::Geometry, static_cast<uint32_t>(_geometry.size())});
        // Both counts start at zero and are raised below, the same way as for an extended batch.
        _geometry.push_back({static_cast<uint32_t>(_vertices.size()), 0,
                             static_cast<uint32_t>(_indices.size()), 0, textured, nullptr, 0});
    }
    Geometry& geometry = _geometry[_commands.back().index];
    // Indices count from the batch's first vertex.
    int base = static_cast<int>(geometry.vertexCount);
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
    // In a batch that already has 4 vertices, a quad's 0 1 2 0 2 3 is stored as 4 5 6 4 6 7.
    for (int index : indices) _indices.push_back(base + index);
    geometry.vertexCount += static_cast<uint32_t>(vertices.size());
    geometry.indexCount += static_cast<uint32_t>(indices.size());
}

void DrawList::AddImage(const Image& image, uint64_t version, Rect dest, Color color, Rect uv) {
    if (dest.width <= 0.0f || dest.height <= 0.0f) return;
    Vector2 corners[4] = {{dest.x, dest.y},
                          {dest.x + dest.width, dest.y},
                          {dest.x + dest.width, dest.y + dest.height},
                          {dest.x, dest.y + dest.height}};
    AddImage(image, version, corners, color, uv);
}

void DrawList::AddImage(const Image& image, uint64_t version, const Vector2 (&corners)[4], Color color,
                        Rect uv) {
    Pixel pixel = ToPixel(color);
    // Tested after rounding to a byte, so an alpha too faint to reach 1 of 255 is dropped as well.
    if (image.Empty() || pixel.a == 0) return;
    _commands.push_back({Kind::Geometry, static_cast<uint32_t>(_geometry.size())});
    // Each image gets a command of its own, which is why the counts are final at once and the
    // indices below need no base. The image is held by pointer and must stay alive until the list
    // has been played.
    _geometry.push_back({static_cast<uint32_t>(_vertices.size()), 4, static_cast<uint32_t>(_indices.size()),
                         6, true, &image, version});
    const float us[4] = {uv.x, uv.x + uv.width, uv.x + uv.width, uv.x};
    const float vs[4] = {uv.y, uv.y, uv.y + uv.height, uv.y + uv.height};
    for (int i = 0; i < 4; ++i) _vertices.push_back({corners[i].x, corners[i].y, pixel, us[i], vs[i]});
    for (int index : {0, 1, 2, 0, 2, 3}) _indices.push_back(index);
}

void DrawList::AddText(TextBlock text) {
    if (text.text.empty()) return;
    // The size before the push is the index the new block will get; the command and the push must
    // stay paired.
    _commands.push_back({Kind::Text, static_cast<uint32_t>(_texts.size())});
    _texts.push_back(std::move(text));
}

void DrawList::AddTextRun(TextRun run) {
    if (run.text.empty() || run.pixelSize < 1) return;
    _commands.push_back({Kind::TextRun, static_cast<uint32_t>(_runs.size())});
    _runs.push_back(std::move(run));
}

void DrawList::AddSpriteRegion(const Sprite& sprite, Rect fractions, Rect dest, Color color) {
    if (_atlas == nullptr || dest.width <= 0.0f || dest.height <= 0.0f) return;
    // Rounds an edge, not a width, to whole atlas pixels, so neighbouring regions meet. For a
    // sprite at x 10, 15 wide, the fraction 0.5 gives 18 both as the right edge of one half and as
    // the left edge of the other.
    auto at = [](int origin, int size, float fraction) {
        return origin + static_cast<int>(std::lround(fraction * static_cast<float>(size)));
    };
    int left = at(sprite.rect.x, sprite.rect.width, fractions.x);
    int top = at(sprite.rect.y, sprite.rect.height, fractions.y);
    int right = at(sprite.rect.x, sprite.rect.width, fractions.x + fractions.width);
    int bottom = at(sprite.rect.y, sprite.rect.height, fractions.y + fractions.height);
    // A negative width or height in `fractions` mirrors the part. With x 1 and width -1 the same
    // sprite gives left 25 and right 10, stored as x 10, width 15 and flipped.
    bool flipX = right < left;
    bool flipY = bottom < top;
    PixelRect source{std::min(left, right), std::min(top, bottom), std::abs(right - left),
                     std::abs(bottom - top)};
    // A part too thin to cover one atlas pixel after rounding draws nothing.
    if (source.Empty()) return;
    AddPiece(source, dest, ToPixel(color), 0.0f, {}, flipX, flipY);
}

void DrawList::AddSpritePolygon(const Sprite& sprite, std::span<const Vector2> points,
                                std::span<const Vector2> fractions, Color color) {
    if (_atlas == nullptr || points.size() < 3 || fractions.size() != points.size()) return;
    Pixel pixel = ToPixel(color);
    if (pixel.a == 0) return;
    Rect whole{static_cast<float>(sprite.rect.x), static_cast<float>(sprite.rect.y),
               static_cast<float>(sprite.rect.width), static_cast<float>(sprite.rect.height)};
    const Image& texture = _atlas->Texture();
    _polygon.clear();
    for (size_t i = 0; i < points.size(); ++i) {
        // Goes from a fraction of the sprite to atlas pixels and then to a fraction of the
        // texture: a sprite at x 64, 32 wide, in a 256 wide texture has its middle at 80 / 256 =
        // 0.3125.
        _polygon.push_back(
            {points[i].x, points[i].y, pixel,
             (whole.x + fractions[i].x * whole.width) / static_cast<float>(texture.Width()),
             (whole.y + fractions[i].y * whole.height) / static_cast<float>(texture.Height())});
    }
    AddFan(true);
}

void DrawList::AddPolygon(std::span<const Vector2> points, Color color) {
    Pixel pixel = ToPixel(color);
    if (points.size() < 3 || pixel.a == 0) return;
    _polygon.clear();
    for (Vector2 point : points) _polygon.push_back({point.x, point.y, pixel, 0.0f, 0.0f});
    AddFan(false);
}

// Five points give the triangles 0 1 2, 0 2 3 and 0 3 4. They cover the shape properly only when
// it is convex. The callers fill _polygon first and have checked that it has at least three
// points.
void DrawList::AddFan(bool textured) {
    _fan.clear();
    for (int i = 1; i + 1 < static_cast<int>(_polygon.size()); ++i) {
        _fan.push_back(0);
        _fan.push_back(i);
        _fan.push_back(i + 1);
    }
    AddGeometry(_polygon, _fan, textured);
}

void DrawList::PushClip(PixelRect area) {
    // Cutting by the innermost clip is enough, as that one was already cut by those around it.
    if (!_clipStack.empty()) area = area.Intersection(_clips[_clipStack.back()]);
    // The stack entry, the command and the stored area share this index, so it is read before the
    // area is pushed.
    _clipStack.push_back(static_cast<uint32_t>(_clips.size()));
    _commands.push_back({Kind::Clip, static_cast<uint32_t>(_clips.size())});
    _clips.push_back(area);
}

void DrawList::PopClip() {
    if (_clipStack.empty()) return;
    _clipStack.pop_back();
    // Issues the enclosing area again instead of storing a copy: pushing A, pushing B and popping
    // twice gives the clip indices 0, 1, 0, kNoClip. A pop with nothing open adds no command.
    _commands.push_back({Kind::Clip, _clipStack.empty() ? kNoClip : _clipStack.back()});
}

Pixel DrawList::ToPixel(Color color) {
    auto channel = [](float value) {
        // Clamping first keeps the result within a byte; 0.5 becomes 127.5 and rounds to 128.
        return static_cast<std::uint8_t>(std::lround(Mathf::Clamp01(value) * 255.0f));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// `turnAt` counts from dest's top-left corner, whereas AddTurnedPiece takes an absolute point.
void DrawList::AddPiece(PixelRect source, Rect dest, Pixel color, float angle, Vector2 turnAt, bool flipX,
                        bool flipY) {
    if (color.a == 0) return;
    _commands.push_back({Kind::Sprite, static_cast<uint32_t>(_sprites.size())});
    _sprites.push_back({source, dest, angle, turnAt, flipX, flipY, color});
}

void DrawList::AddTurnedPiece(PixelRect source, Rect dest, Pixel color, float angle, Vector2 turnPoint,
                              bool flipX, bool flipY) {
    if (color.a == 0) return;
    // Needs an atlas; AddSliced has checked for one before calling.
    const Image& texture = _atlas->Texture();
    float u0 = static_cast<float>(source.x) / static_cast<float>(texture.Width());
    float v0 = static_cast<float>(source.y) / static_cast<float>(texture.Height());
    float u1 = static_cast<float>(source.Right()) / static_cast<float>(texture.Width());
    float v1 = static_cast<float>(source.Bottom()) / static_cast<float>(texture.Height());
    // Swapping the texture edges mirrors the picture while the corners stay where they are.
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    Vector2 corners[4] = {{dest.x, dest.y},
                          {dest.x + dest.width, dest.y},
                          {dest.x + dest.width, dest.y + dest.height},
                          {dest.x, dest.y + dest.height}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {v0, v0, v1, v1};
    DrawVertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        Vector2 turned = Turn(corners[i], turnPoint, angle);
        vertices[i] = {turned.x, turned.y, color, us[i], vs[i]};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // Going through AddGeometry lets the pieces of one sprite, added one after another, join a
    // single batch.
    AddGeometry(vertices, kIndices, true);
}

}  // namespace engine
