/*
 * Turns the active drawables into draw list commands for one camera. Append first stores the view
 * rectangle, the target size in pixels and the pixels per world unit, then collects the drawables,
 * sorts them and hands them in that order to the method for their kind. Those methods are const
 * and read the stored values directly or through ToPixel and Visible, so they depend on Append
 * having set them for the current camera and list.
 */
#include "engine/render/internal/WorldPass.h"

#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {

void WorldPass::Append(DrawList& list, const Camera& camera) {
    _view = camera.WorldRect();
    _size = {static_cast<float>(list.Width()), static_cast<float>(list.Height())};
    // The two axes scale separately: a view 16 units wide on a 1600 pixel target gives 100 pixels
    // per unit. The view's width and height are divisors, so neither may be zero.
    _pixelsPerUnit = {_size.x / _view.width, _size.y / _view.height};
    _entries.clear();
    for (const Drawable* drawable : Drawable::All()) {
        // The object is checked first because the entry below reads its transform.
        if (drawable->GetGameObject() == nullptr || !drawable->IsActiveAndEnabled()) continue;
        _entries.push_back({drawable->SortingLayerIndex(), drawable->SortingOrder(),
                            drawable->GetTransform()->Position().z, drawable->Serial(), drawable});
    }
    // std::sort does not keep the order of equal elements, so the serial settles the ties; without
    // it, overlapping drawables could swap places between frames. Within one layer and order, z 5
    // comes before z 1.
    std::sort(_entries.begin(), _entries.end(), [](const Entry& a, const Entry& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.serial < b.serial;
    });
    for (const Entry& entry : _entries) {
        // The kind decides the static_cast, so a drawable must report the kind that matches its
        // real class.
        switch (entry.drawable->DrawableKind()) {
            case Drawable::Kind::Sprite:
                AppendSprite(list, static_cast<const SpriteRenderer&>(*entry.drawable));
                break;
            case Drawable::Kind::Line:
                AppendLine(list, static_cast<const LineRenderer&>(*entry.drawable));
                break;
            case Drawable::Kind::Text:
                AppendText(list, static_cast<const TextMesh&>(*entry.drawable));
                break;
            case Drawable::Kind::Particles:
                AppendParticles(list, static_cast<const ParticleSystem&>(*entry.drawable));
                break;
        }
    }
}

// World y grows upwards and pixel y downwards, hence the subtraction from the height. With a view
// from y -4.5, 9 units high, on 900 pixels, world y 4.5 lands on pixel row 0 and -4.5 on 900.
Vector2 WorldPass::ToPixel(Vector3 world) const {
    return {(world.x - _view.x) * _pixelsPerUnit.x, _size.y - (world.y - _view.y) * _pixelsPerUnit.y};
}

// Tests a square of half-side radius around the pixel against the target, one axis at a time;
// touching an edge counts as visible.
bool WorldPass::Visible(Vector2 pixel, float radius) const {
    return pixel.x + radius >= 0.0f && pixel.x - radius <= _size.x && pixel.y + radius >= 0.0f &&
           pixel.y - radius <= _size.y;
}

void WorldPass::AppendSprite(DrawList& list, const SpriteRenderer& renderer) const {
    const Sprite* sprite = renderer.FindSprite();
    if (sprite == nullptr) return;
    const Transform* transform = renderer.GetTransform();
    Vector3 scale = transform->LossyScale();
    bool sliced = renderer.DrawMode() == SpriteDrawMode::Sliced;
    Vector2 worldSize = sliced ? renderer.Size() : sprite->WorldSize();
    // The size uses the absolute scale, since the sign is handled as a flip below.
    Vector2 size{worldSize.x * std::fabs(scale.x) * _pixelsPerUnit.x,
                 worldSize.y * std::fabs(scale.y) * _pixelsPerUnit.y};
    Vector2 at = ToPixel(transform->Position());
    // The sprite may be rotated about its pivot, so the test needs a radius that holds at any
    // angle. For a pivot inside the sprite no corner is farther away than the diagonal, which is
    // at most width plus height.
    if (!Visible(at, size.x + size.y)) return;
    // A negative scale mirrors like a flip; flips mirror about the pivot.
    bool flipX = renderer.FlipX() != (scale.x < 0.0f);
    bool flipY = renderer.FlipY() != (scale.y < 0.0f);
    // Mirroring moves the pivot to the other side of the rectangle: 0.25 becomes 0.75, and the
    // pivot still lands on the object's position.
    Vector2 pivot{flipX ? 1.0f - sprite->pivot.x : sprite->pivot.x,
                  flipY ? 1.0f - sprite->pivot.y : sprite->pivot.y};
    Rect dest{at.x - pivot.x * size.x, at.y - pivot.y * size.y, size.x, size.y};
    // The y axis is turned over in pixel space, which reverses the sense of rotation, so the angle
    // changes sign.
    float angle = -transform->Rotation();
    if (sliced) {
        // Screen pixels per sprite pixel for the borders. At 100 pixels per unit, a sprite of 50
        // pixels per unit and a scale of (2, 1) give 100 / 50 * 1 = 2. Taking the smaller scale
        // keeps the borders even on both axes.
        float borderScale =
            _pixelsPerUnit.y / sprite->pixelsPerUnit * std::min(std::fabs(scale.x), std::fabs(scale.y));
        list.AddSliced(*sprite, dest, renderer.GetColor(), borderScale, angle, pivot, flipX, flipY);
    } else {
        list.AddSprite(*sprite, dest, renderer.GetColor(), angle, pivot, flipX, flipY);
    }
}

void WorldPass::AppendLine(DrawList& list, const LineRenderer& line) const {
    std::vector<Vector3> points = line.WorldPositions();
    std::vector<Vector2> pixels;
    pixels.reserve(points.size());
    for (Vector3 point : points) {
        Vector2 pixel = ToPixel(point);
        // Points that fall on the previous pixel are dropped, because normalOf divides by the
        // segment length and a zero length would give no direction.
        if (pixels.empty() || Vector2::Distance(pixels.back(), pixel) > 1e-3f) pixels.push_back(pixel);
    }
    if (pixels.size() < 2) return;
    std::vector<float> along(pixels.size(), 0.0f);  // distance walked, as a fraction of the length
    for (size_t i = 1; i < pixels.size(); ++i)
        along[i] = along[i - 1] + Vector2::Distance(pixels[i - 1], pixels[i]);
    float total = along.back();
    // Unit vector at a right angle to a segment; the segment index must be below the number of
    // points minus one.
    auto normalOf = [&](size_t segment) {
        Vector2 d = pixels[segment + 1] - pixels[segment];
        float length = d.Length();
        return Vector2{-d.y / length, d.x / length};
    };
    // A strip with mitred joins, so bends show no notch; sharp bends cap the mitre at 4 half-widths.
    std::vector<DrawVertex> vertices;
    vertices.reserve(pixels.size() * 2);
    for (size_t i = 0; i < pixels.size(); ++i) {
        float t = total > 0.0f ? along[i] / total : 0.0f;
        // The width is blended by distance walked, not by point index, and is kept to at least one
        // pixel so thin lines do not vanish. Widths 0.1 to 0.3 at t 0.5 and 100 pixels per unit
        // give 20 pixels, so half is 10.
        float half =
            std::max(Mathf::LerpUnclamped(line.StartWidth(), line.EndWidth(), t) * _pixelsPerUnit.y, 1.0f) *
            0.5f;
        // The last point starts no segment, so it takes the normal of the one before it.
        Vector2 normal = normalOf(std::min(i, pixels.size() - 2));
        if (i > 0 && i + 1 < pixels.size()) {
            Vector2 sum = normalOf(i - 1) + normalOf(i);
            float length = sum.Length();
            // When the line turns straight back the two normals cancel out, and the point keeps
            // its plain segment normal instead of dividing by almost zero.
            if (length > 1e-4f) {
                Vector2 mitre = sum / length;
                float cosine = mitre.x * normal.x + mitre.y * normal.y;
                // Dividing by the cosine keeps the strip's width constant through the bend: a
                // right angle has a cosine of about 0.707, so the mitre is about 1.414 half-widths
                // long.
                normal = mitre * (1.0f / std::max(cosine, 0.25f));
            }
        }
        Pixel color = DrawList::ToPixel(Color::Lerp(line.StartColor(), line.EndColor(), t));
        Vector2 left = pixels[i] + normal * half;
        Vector2 right = pixels[i] - normal * half;
        vertices.push_back({left.x, left.y, color, 0.0f, 0.0f});
        vertices.push_back({right.x, right.y, color, 0.0f, 0.0f});
    }
    std::vector<int> indices;
    indices.reserve((pixels.size() - 1) * 6);
    for (int i = 0; i + 1 < static_cast<int>(pixels.size()); ++i) {
        // Point i owns vertices 2i (left) and 2i + 1 (right). Segment 1 therefore uses the
        // triangles 2, 4, 5 and 2, 5, 3.
        int a = i * 2;
        for (int index : {a, a + 2, a + 3, a, a + 3, a + 1}) indices.push_back(index);
    }
    list.AddGeometry(vertices, indices, false);
}

void WorldPass::AppendText(DrawList& list, const TextMesh& text) const {
    if (text.Text().empty()) return;
    const Transform* transform = text.GetTransform();
    float pixels = text.LineHeight() * std::fabs(transform->LossyScale().y) * _pixelsPerUnit.y;
    int pixelSize = static_cast<int>(std::lround(pixels));
    // Text that rounds to zero pixels is left out: 0.4 is skipped, while 0.5 rounds up to 1.
    if (pixelSize < 1) return;
    DrawList::TextBlock block;
    block.text = text.Text();
    block.options.pixelSize = pixelSize;
    block.options.color = text.GetColor();
    block.options.bold = text.Bold();
    block.options.richText = text.RichText();
    block.options.lineSpacing = text.LineSpacing();
    block.options.alignment = text.Alignment();
    block.point = ToPixel(transform->Position());
    block.anchor = text.Anchor();
    block.angle = -transform->Rotation();
    list.AddText(std::move(block));
}

void WorldPass::AppendParticles(DrawList& list, const ParticleSystem& system) const {
    if (system.ParticleCount() == 0) return;
    // Without a name, an atlas or a match the sprite stays null, and the particles are drawn as
    // plain coloured squares.
    const Sprite* sprite = nullptr;
    if (!system.SpriteName().empty() && list.Atlas() != nullptr)
        sprite = list.Atlas()->Find(system.SpriteName());
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    if (sprite != nullptr) {
        const Image& texture = list.Atlas()->Texture();
        // Texture coordinates are fractions of the atlas size: x 64 in a texture 256 wide gives
        // 0.25.
        u0 = static_cast<float>(sprite->rect.x) / static_cast<float>(texture.Width());
        v0 = static_cast<float>(sprite->rect.y) / static_cast<float>(texture.Height());
        u1 = static_cast<float>(sprite->rect.Right()) / static_cast<float>(texture.Width());
        v1 = static_cast<float>(sprite->rect.Bottom()) / static_cast<float>(texture.Height());
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    for (const Particle& particle : system.Particles()) {
        Vector2 at = ToPixel(particle.position);
        float half = particle.size * _pixelsPerUnit.y * 0.5f;
        // The quads are not rotated, so half the size is an exact radius for the visibility test.
        if (half <= 0.0f || !Visible(at, half)) continue;
        Pixel color = DrawList::ToPixel(system.ColorOf(particle));
        if (color.a == 0) continue;
        DrawVertex quad[4] = {{at.x - half, at.y - half, color, u0, v0},
                              {at.x + half, at.y - half, color, u1, v0},
                              {at.x + half, at.y + half, color, u1, v1},
                              {at.x - half, at.y + half, color, u0, v1}};
        list.AddGeometry(quad, kIndices, sprite != nullptr);
    }
}

}  // namespace engine::internal
