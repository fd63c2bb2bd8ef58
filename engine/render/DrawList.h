#pragma once

#include "engine/render/Image.h"
#include "engine/render/RichTextLayout.h"
#include "engine/runtime/Math.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

class SpriteAtlas;
struct Sprite;

// A vertex of drawn geometry: position in output pixels, colour, and texture coordinates (0..1 of
// the texture's width and height). Laid out as SDL_Vertex.
struct DrawVertex {
    float x = 0.0f;
    float y = 0.0f;
    Pixel color{255, 255, 255, 255};
    float u = 0.0f;
    float v = 0.0f;
};

// One frame's drawing, in order, in output pixels from the top-left corner (y down). Angles are
// degrees clockwise on screen. Built by the world and canvas passes, played by a backend. Reused
// from frame to frame (it keeps its capacity); neighbouring geometry of one texture is batched.
class DrawList {
public:
    enum class Kind { Sprite, Geometry, Text, TextRun, Clip };
    // Index of a Clip command that turns clipping off.
    static constexpr uint32_t kNoClip = UINT32_MAX;

    // A picture of the atlas copied onto a rectangle, turned about `centre`.
    struct SpriteQuad {
        PixelRect source;  // pixels of the atlas
        Rect dest;         // top-left corner and size
        float angle = 0.0f;
        Vector2 centre;  // turning point, from dest's top-left corner
        bool flipX = false;
        bool flipY = false;
        Pixel color{255, 255, 255, 255};
    };

    // Triangles: a range of Vertices() and Indices(). Untextured, or textured by the atlas or an image.
    struct Geometry {
        uint32_t firstVertex = 0;
        uint32_t vertexCount = 0;
        uint32_t firstIndex = 0;
        uint32_t indexCount = 0;
        bool textured = false;
        const Image* image = nullptr;  // textured: this image, or the atlas when null
        uint64_t imageVersion = 0;
    };

    // A text block whose `anchor` point lies on `point`, turned about it.
    struct TextBlock {
        std::string text;
        RichTextLayout::Options options;
        Vector2 point;
        TextAnchor anchor = TextAnchor::UpperLeft;
        float angle = 0.0f;
    };

    // One line of text in one style, laid out by the caller: its top-left at `position`, squeezed or
    // stretched to `width` pixels when that is above 0, turned about `centre` (from the top-left).
    struct TextRun {
        std::string text;
        int pixelSize = 16;
        bool bold = false;
        Color color;
        Vector2 position;
        float width = 0.0f;
        float angle = 0.0f;
        Vector2 centre;
    };

    struct Command {
        Kind kind;
        uint32_t index;  // into the list of that kind (Clip: kNoClip for none)
    };

    // Starts a frame of `width` x `height` pixels cleared to `clear`, drawing sprites of `atlas`
    // (which may be null: sprites are then skipped).
    void Begin(int width, int height, Color clear, const SpriteAtlas* atlas);
    int Width() const { return _width; }
    int Height() const { return _height; }
    Color ClearColor() const { return _clear; }
    const SpriteAtlas* Atlas() const { return _atlas; }

    // The whole sprite stretched over `dest`, turned by `angle` about `pivot` (a fraction of dest).
    void AddSprite(const Sprite& sprite, Rect dest, Color color, float angle = 0.0f,
                   Vector2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false);
    // 9-sliced: the sprite's borders keep `borderScale` x their pixel size (shrunk when dest is smaller).
    void AddSliced(const Sprite& sprite, Rect dest, Color color, float borderScale = 1.0f, float angle = 0.0f,
                   Vector2 pivot = {0.5f, 0.5f}, bool flipX = false, bool flipY = false);
    // A plain rectangle of colour.
    void AddRect(Rect dest, Color color, float angle = 0.0f, Vector2 pivot = {0.5f, 0.5f});
    // A plain four-cornered shape (corners in order around it), one colour per corner.
    void AddQuad(const Vector2 (&corners)[4], const Color (&colors)[4]);
    // Triangles of `vertices` by `indices` (into `vertices`); `textured` by the atlas.
    void AddGeometry(std::span<const DrawVertex> vertices, std::span<const int> indices, bool textured);
    // `image` over `dest`, showing its part `uv` (0..1); redrawn from its pixels whenever `version` changes.
    void AddImage(const Image& image, uint64_t version, Rect dest, Color color, Rect uv = {0, 0, 1, 1});
    // The same over any four-cornered shape: corners in the order top-left, top-right, bottom-right,
    // bottom-left of the picture.
    void AddImage(const Image& image, uint64_t version, const Vector2 (&corners)[4], Color color,
                  Rect uv = {0, 0, 1, 1});
    void AddText(TextBlock text);
    void AddTextRun(TextRun run);
    // The part `fractions` of the sprite ((0, 0) its top-left, (1, 1) its bottom-right) over `dest`.
    void AddSpriteRegion(const Sprite& sprite, Rect fractions, Rect dest, Color color);
    // A convex polygon (points in order around it) showing the sprite: `fractions` place each point
    // on the sprite, (0, 0) its top-left and (1, 1) its bottom-right.
    void AddSpritePolygon(const Sprite& sprite, std::span<const Vector2> points,
                          std::span<const Vector2> fractions, Color color);
    // A convex polygon of plain colour.
    void AddPolygon(std::span<const Vector2> points, Color color);
    // Everything until the matching PopClip is cut to `area` (inside any enclosing clip).
    void PushClip(PixelRect area);
    void PopClip();

    std::span<const Command> Commands() const { return _commands; }
    const SpriteQuad& SpriteAt(uint32_t index) const { return _sprites[index]; }
    const Geometry& GeometryAt(uint32_t index) const { return _geometry[index]; }
    const TextBlock& TextAt(uint32_t index) const { return _texts[index]; }
    const TextRun& TextRunAt(uint32_t index) const { return _runs[index]; }
    const PixelRect& ClipAt(uint32_t index) const { return _clips[index]; }
    std::span<const DrawVertex> Vertices() const { return _vertices; }
    std::span<const int> Indices() const { return _indices; }

    static Pixel ToPixel(Color color);

private:
    void AddPiece(PixelRect source, Rect dest, Pixel color, float angle, Vector2 turnAt, bool flipX,
                  bool flipY);
    // A textured quad of the atlas turned about `turnPoint` (absolute pixels).
    void AddTurnedPiece(PixelRect source, Rect dest, Pixel color, float angle, Vector2 turnPoint, bool flipX,
                        bool flipY);
    // Triangles fanned from the first vertex of _polygon.
    void AddFan(bool textured);

    int _width = 0;
    int _height = 0;
    Color _clear;
    const SpriteAtlas* _atlas = nullptr;
    std::vector<Command> _commands;
    std::vector<SpriteQuad> _sprites;
    std::vector<Geometry> _geometry;
    std::vector<TextBlock> _texts;
    std::vector<TextRun> _runs;
    std::vector<PixelRect> _clips;
    std::vector<uint32_t> _clipStack;  // open PushClips, as indices into _clips
    std::vector<DrawVertex> _vertices;
    std::vector<int> _indices;
    std::vector<DrawVertex> _polygon;  // scratch for polygons
    std::vector<int> _fan;
};

}  // namespace engine
