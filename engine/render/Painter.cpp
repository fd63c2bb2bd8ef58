#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

class Shape::Node {
public:
    virtual ~Node() = default;
    virtual float Distance(Vector2 p) const = 0;
    virtual Rect Bounds() const = 0;
};

namespace {

constexpr float kFar = 1.0e6f;

float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}

Rect Grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

Rect UnionOf(Rect a, Rect b) {
    if (a.width <= 0 || a.height <= 0) return b;
    if (b.width <= 0 || b.height <= 0) return a;
    float left = std::min(a.x, b.x), top = std::min(a.y, b.y);
    float right = std::max(a.x + a.width, b.x + b.width), bottom = std::max(a.y + a.height, b.y + b.height);
    return {left, top, right - left, bottom - top};
}

Rect IntersectionOf(Rect a, Rect b) {
    float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    float right = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {left, top, 0, 0};
    return {left, top, right - left, bottom - top};
}

Rect BoundsOfPoints(const std::vector<Vector2>& points) {
    float left = kFar, top = kFar, right = -kFar, bottom = -kFar;
    for (Vector2 p : points) {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    return Grown({left, top, right - left, bottom - top}, 1.0f);
}

Vector2 Rotate(Vector2 v, float cosA, float sinA) {
    return {v.x * cosA - v.y * sinA, v.x * sinA + v.y * cosA};
}

class NoneNode final : public Shape::Node {
public:
    float Distance(Vector2) const override { return kFar; }
    Rect Bounds() const override { return {}; }
};

class CircleNode final : public Shape::Node {
public:
    CircleNode(Vector2 c, float r) : _c(c), _r(r) {}
    float Distance(Vector2 p) const override { return (p - _c).Length() - _r; }
    Rect Bounds() const override { return {_c.x - _r - 1, _c.y - _r - 1, 2 * _r + 2, 2 * _r + 2}; }

private:
    Vector2 _c;
    float _r;
};

class EllipseNode final : public Shape::Node {
public:
    EllipseNode(Vector2 c, Vector2 radii, float angle)
        : _c(c),
          _r{std::max(radii.x, 0.01f), std::max(radii.y, 0.01f)},
          _cos(std::cos(angle)),
          _sin(std::sin(angle)) {}
    float Distance(Vector2 p) const override {
        Vector2 q = Rotate(p - _c, _cos, -_sin);
        q = {std::fabs(q.x), std::fabs(q.y)};
        // The cheap estimate k0 (k0 - 1) / k1 is exact on the outline and close within a pixel of it,
        // which is where coverage is decided; farther out it can overstate the distance of a long thin
        // ellipse, which would let whole blocks be skipped wrongly, so there the exact distance is used.
        float k0 = Vector2{q.x / _r.x, q.y / _r.y}.Length();
        float k1 = Vector2{q.x / (_r.x * _r.x), q.y / (_r.y * _r.y)}.Length();
        if (k1 > 1.0e-6f) {
            float estimate = k0 * (k0 - 1.0f) / k1;
            if (std::fabs(estimate) < 0.75f) return estimate;
        }
        return Exact(q, k0 < 1.0f);
    }
    Rect Bounds() const override {
        float ex = std::sqrt(_r.x * _r.x * _cos * _cos + _r.y * _r.y * _sin * _sin);
        float ey = std::sqrt(_r.x * _r.x * _sin * _sin + _r.y * _r.y * _cos * _cos);
        return {_c.x - ex - 1, _c.y - ey - 1, 2 * ex + 2, 2 * ey + 2};
    }

private:
    // Newton's method on the angle of the nearest outline point, for a point in the first quadrant.
    float Exact(Vector2 q, bool inside) const {
        float w = (_r.x * (q.x - _r.x) < _r.y * (q.y - _r.y)) ? Mathf::Pi / 2 : 0.0f;
        for (int i = 0; i < 5; ++i) {
            float cs = std::cos(w), sn = std::sin(w);
            Vector2 u{_r.x * cs, _r.y * sn};
            Vector2 v{-_r.x * sn, _r.y * cs};
            Vector2 e = q - u;
            w += Dot(e, v) / (Dot(e, u) + Dot(v, v));
        }
        w = std::clamp(w, 0.0f, Mathf::Pi / 2);
        float d = (q - Vector2{_r.x * std::cos(w), _r.y * std::sin(w)}).Length();
        return inside ? -d : d;
    }

    Vector2 _c;
    Vector2 _r;
    float _cos;
    float _sin;
};

class RoundRectNode final : public Shape::Node {
public:
    RoundRectNode(Rect rect, float radius)
        : _rect(rect),
          _c(rect.Center()),
          _half{rect.width * 0.5f, rect.height * 0.5f},
          _radius(std::clamp(radius, 0.0f, std::min(_half.x, _half.y))) {}
    float Distance(Vector2 p) const override {
        float qx = std::fabs(p.x - _c.x) - _half.x + _radius;
        float qy = std::fabs(p.y - _c.y) - _half.y + _radius;
        float outside = Vector2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.Length();
        return outside + std::min(std::max(qx, qy), 0.0f) - _radius;
    }
    Rect Bounds() const override { return Grown(_rect, 1.0f); }

private:
    Rect _rect;
    Vector2 _c;
    Vector2 _half;
    float _radius;
};

class PolygonNode final : public Shape::Node {
public:
    explicit PolygonNode(std::vector<Vector2> points)
        : _points(std::move(points)), _bounds(BoundsOfPoints(_points)) {}
    float Distance(Vector2 p) const override {
        const size_t n = _points.size();
        float best = Dot(p - _points[0], p - _points[0]);
        bool inside = false;
        for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
            Vector2 a = _points[j], b = _points[i];
            Vector2 e = b - a, w = p - a;
            float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1.0e-12f), 0.0f, 1.0f);
            Vector2 d = w - e * t;
            best = std::min(best, Dot(d, d));
            if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * e.x / e.y) inside = !inside;
        }
        float distance = std::sqrt(best);
        return inside ? -distance : distance;
    }
    Rect Bounds() const override { return _bounds; }

private:
    std::vector<Vector2> _points;
    Rect _bounds;
};

class CapsuleNode final : public Shape::Node {
public:
    CapsuleNode(Vector2 a, Vector2 b, float r) : _a(a), _b(b), _r(r) {}
    float Distance(Vector2 p) const override {
        Vector2 e = _b - _a, w = p - _a;
        float t = std::clamp(Dot(w, e) / std::max(Dot(e, e), 1.0e-12f), 0.0f, 1.0f);
        return (w - e * t).Length() - _r;
    }
    Rect Bounds() const override {
        float left = std::min(_a.x, _b.x), top = std::min(_a.y, _b.y);
        return Grown({left, top, std::fabs(_a.x - _b.x), std::fabs(_a.y - _b.y)}, _r + 1);
    }

private:
    Vector2 _a;
    Vector2 _b;
    float _r;
};

class ArcNode final : public Shape::Node {
public:
    ArcNode(Vector2 c, float radius, float start, float end, float thickness)
        : _c(c),
          _radius(radius),
          _half(thickness * 0.5f),
          _start(start),
          _sweep(std::clamp(end - start, 0.0f, 2 * Mathf::Pi)),
          _capA(c + Vector2{std::cos(start), std::sin(start)} * radius),
          _capB(c + Vector2{std::cos(start + _sweep), std::sin(start + _sweep)} * radius) {}
    float Distance(Vector2 p) const override {
        Vector2 q = p - _c;
        float angle = std::atan2(q.y, q.x) - _start;
        angle -= 2 * Mathf::Pi * std::floor(angle / (2 * Mathf::Pi));
        if (angle <= _sweep) return std::fabs(q.Length() - _radius) - _half;
        return std::min((p - _capA).Length(), (p - _capB).Length()) - _half;
    }
    Rect Bounds() const override {
        float r = _radius + _half + 1;
        return {_c.x - r, _c.y - r, 2 * r, 2 * r};
    }

private:
    Vector2 _c;
    float _radius;
    float _half;
    float _start;
    float _sweep;
    Vector2 _capA;
    Vector2 _capB;
};

enum class Combine { Intersect, Subtract };

// Squared distance from `p` to the box `r`; 0 inside. Every part of a shape lies inside its bounds,
// so this never exceeds the square of the shape's (positive) distance.
float BoxDistanceSquared(const Rect& r, Vector2 p) {
    float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return dx * dx + dy * dy;
}

// A union of many parts, flattened so that long chains built in loops stay one node, with a
// bounding-box tree over the parts so that a point only visits the parts near it.
class UnionNode final : public Shape::Node {
public:
    struct Part {
        std::shared_ptr<const Shape::Node> node;
        Rect bounds;
    };

    explicit UnionNode(std::vector<Part> parts) : _parts(std::move(parts)) {
        std::vector<size_t> order(_parts.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = i;
        Build(order, 0, order.size());
    }
    const std::vector<Part>& Parts() const { return _parts; }

    float Distance(Vector2 p) const override {
        float best = kFar;
        Visit(0, p, best);
        return best;
    }
    Rect Bounds() const override { return _tree[0].bounds; }

private:
    struct TreeNode {
        Rect bounds;
        int first = -1;  // child nodes, or -1 for a leaf
        int second = -1;
        size_t part = 0;  // the leaf's part
    };

    // Builds the subtree over order[begin, end) and returns its index: split at the median of the
    // wider axis of the part centres.
    int Build(std::vector<size_t>& order, size_t begin, size_t end) {
        int index = static_cast<int>(_tree.size());
        _tree.push_back({});
        if (end - begin == 1) {
            _tree[index].bounds = _parts[order[begin]].bounds;
            _tree[index].part = order[begin];
            return index;
        }
        Rect span{};
        for (size_t i = begin; i < end; ++i) span = UnionOf(span, _parts[order[i]].bounds);
        bool alongX = span.width >= span.height;
        auto centre = [&](size_t part) {
            const Rect& r = _parts[part].bounds;
            return alongX ? r.x + r.width * 0.5f : r.y + r.height * 0.5f;
        };
        size_t middle = begin + (end - begin) / 2;
        std::nth_element(order.begin() + static_cast<long>(begin), order.begin() + static_cast<long>(middle),
                         order.begin() + static_cast<long>(end),
                         [&](size_t a, size_t b) { return centre(a) < centre(b); });
        int first = Build(order, begin, middle);
        int second = Build(order, middle, end);
        _tree[index] = {UnionOf(_tree[first].bounds, _tree[second].bounds), first, second, 0};
        return index;
    }

    // Every part lies inside its box, so a box the point is outside of holds only distances of at
    // least the box distance: such a box cannot beat a best that is smaller (or inside, negative).
    static bool CannotBeat(float boxSquared, float best) {
        return boxSquared > 0.0f && (best <= 0.0f || boxSquared >= best * best);
    }

    void Visit(int index, Vector2 p, float& best) const {
        // Depth-first, nearer child first. The tree is balanced, so it is about log2(parts) deep and
        // the stack holds at most two entries per level: 64 slots cover any union that fits in memory.
        struct Entry {
            int node;
            float box;
        };
        Entry stack[64];
        int depth = 0;
        stack[depth++] = {index, 0.0f};
        while (depth > 0) {
            Entry entry = stack[--depth];
            if (CannotBeat(entry.box, best)) continue;
            const TreeNode& node = _tree[entry.node];
            if (node.first < 0) {
                best = std::min(best, _parts[node.part].node->Distance(p));
                continue;
            }
            float a = BoxDistanceSquared(_tree[node.first].bounds, p);
            float b = BoxDistanceSquared(_tree[node.second].bounds, p);
            if (a <= b) {
                stack[depth++] = {node.second, b};
                stack[depth++] = {node.first, a};
            } else {
                stack[depth++] = {node.first, a};
                stack[depth++] = {node.second, b};
            }
        }
    }

    std::vector<Part> _parts;
    std::vector<TreeNode> _tree;
};

class CombineNode final : public Shape::Node {
public:
    CombineNode(std::shared_ptr<const Shape::Node> a, std::shared_ptr<const Shape::Node> b, Combine op)
        : _a(std::move(a)),
          _b(std::move(b)),
          _op(op),
          _bBounds(_b->Bounds()),
          _bounds(op == Combine::Intersect ? IntersectionOf(_a->Bounds(), _bBounds) : _a->Bounds()) {}
    float Distance(Vector2 p) const override {
        float da = _a->Distance(p);
        if (_op == Combine::Intersect) return std::max(da, _b->Distance(p));
        // Outside the cut's bounds its negated distance is at most -(box distance), so it cannot win.
        float box = BoxDistanceSquared(_bBounds, p);
        if (box > 0.0f && (da >= 0.0f || box >= da * da)) return da;
        return std::max(da, -_b->Distance(p));
    }
    Rect Bounds() const override { return _bounds; }

private:
    std::shared_ptr<const Shape::Node> _a;
    std::shared_ptr<const Shape::Node> _b;
    Combine _op;
    Rect _bBounds;
    Rect _bounds;
};

class GrowNode final : public Shape::Node {
public:
    GrowNode(std::shared_ptr<const Shape::Node> inner, float by) : _inner(std::move(inner)), _by(by) {}
    float Distance(Vector2 p) const override { return _inner->Distance(p) - _by; }
    Rect Bounds() const override { return Grown(_inner->Bounds(), std::max(_by, 0.0f)); }

private:
    std::shared_ptr<const Shape::Node> _inner;
    float _by;
};

class OutlineNode final : public Shape::Node {
public:
    OutlineNode(std::shared_ptr<const Shape::Node> inner, float width)
        : _inner(std::move(inner)), _half(width * 0.5f) {}
    float Distance(Vector2 p) const override { return std::fabs(_inner->Distance(p)) - _half; }
    Rect Bounds() const override { return Grown(_inner->Bounds(), _half); }

private:
    std::shared_ptr<const Shape::Node> _inner;
    float _half;
};

// A similarity transform: the point is mapped back into the inner shape's space and the distance
// scaled, so the result is still a true distance.
class TransformNode final : public Shape::Node {
public:
    TransformNode(std::shared_ptr<const Shape::Node> inner, Vector2 pivot, float angle, float scale,
                  bool mirror, Vector2 offset)
        : _inner(std::move(inner)),
          _pivot(pivot),
          _cos(std::cos(angle)),
          _sin(std::sin(angle)),
          _scale(scale),
          _mirror(mirror),
          _offset(offset) {}
    float Distance(Vector2 p) const override { return _inner->Distance(ToInner(p)) * _scale; }
    Rect Bounds() const override {
        Rect r = _inner->Bounds();
        std::vector<Vector2> corners = {
            {r.x, r.y}, {r.x + r.width, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}};
        for (Vector2& corner : corners) corner = ToOuter(corner);
        return BoundsOfPoints(corners);
    }

private:
    Vector2 ToOuter(Vector2 p) const {
        Vector2 q = p - _pivot;
        if (_mirror) q.x = -q.x;
        return _pivot + Rotate(q * _scale, _cos, _sin) + _offset;
    }
    Vector2 ToInner(Vector2 p) const {
        Vector2 q = Rotate(p - _offset - _pivot, _cos, -_sin) / _scale;
        if (_mirror) q.x = -q.x;
        return _pivot + q;
    }

    std::shared_ptr<const Shape::Node> _inner;
    Vector2 _pivot;
    float _cos;
    float _sin;
    float _scale;
    bool _mirror;
    Vector2 _offset;
};

}  // namespace

Shape Shape::Circle(Vector2 centre, float radius) {
    return Shape(std::make_shared<CircleNode>(centre, radius));
}

Shape Shape::Ellipse(Vector2 centre, Vector2 radii, float angle) {
    return Shape(std::make_shared<EllipseNode>(centre, radii, angle));
}

Shape Shape::RoundRect(Rect rect, float radius) {
    return Shape(std::make_shared<RoundRectNode>(rect, radius));
}

Shape Shape::Polygon(std::vector<Vector2> points) {
    if (points.size() < 3) return None();
    return Shape(std::make_shared<PolygonNode>(std::move(points)));
}

Shape Shape::Capsule(Vector2 a, Vector2 b, float radius) {
    return Shape(std::make_shared<CapsuleNode>(a, b, radius));
}

Shape Shape::Arc(Vector2 centre, float radius, float startAngle, float endAngle, float thickness) {
    return Shape(std::make_shared<ArcNode>(centre, radius, startAngle, endAngle, thickness));
}

Shape Shape::Ring(Vector2 centre, float radius, float thickness) {
    return Circle(centre, radius).Outline(thickness);
}

Shape Shape::Star(Vector2 centre, float outer, float inner, int points, float angle) {
    std::vector<Vector2> corners;
    int count = std::max(points, 2) * 2;
    for (int i = 0; i < count; ++i) {
        float a = angle + Mathf::Pi * static_cast<float>(i) / static_cast<float>(count / 2);
        float r = (i % 2 == 0) ? outer : inner;
        corners.push_back(centre + Vector2{std::cos(a), std::sin(a)} * r);
    }
    return Polygon(std::move(corners));
}

Shape Shape::None() {
    return Shape(std::make_shared<NoneNode>());
}

Shape Shape::Union(const Shape& other) const {
    std::vector<UnionNode::Part> parts;
    for (const auto& node : {_node, other._node}) {
        if (dynamic_cast<const NoneNode*>(node.get()) != nullptr) continue;
        if (const auto* group = dynamic_cast<const UnionNode*>(node.get())) {
            parts.insert(parts.end(), group->Parts().begin(), group->Parts().end());
        } else {
            parts.push_back({node, node->Bounds()});
        }
    }
    if (parts.empty()) return None();
    return Shape(std::make_shared<UnionNode>(std::move(parts)));
}

Shape Shape::Intersect(const Shape& other) const {
    return Shape(std::make_shared<CombineNode>(_node, other._node, Combine::Intersect));
}

Shape Shape::Subtract(const Shape& other) const {
    return Shape(std::make_shared<CombineNode>(_node, other._node, Combine::Subtract));
}

Shape Shape::Grow(float pixels) const {
    return Shape(std::make_shared<GrowNode>(_node, pixels));
}

Shape Shape::Outline(float width) const {
    return Shape(std::make_shared<OutlineNode>(_node, width));
}

Shape Shape::Moved(Vector2 offset) const {
    return Shape(std::make_shared<TransformNode>(_node, Vector2{}, 0.0f, 1.0f, false, offset));
}

Shape Shape::Rotated(float angle, Vector2 pivot) const {
    return Shape(std::make_shared<TransformNode>(_node, pivot, angle, 1.0f, false, Vector2{}));
}

Shape Shape::Scaled(float factor, Vector2 pivot) const {
    return Shape(
        std::make_shared<TransformNode>(_node, pivot, 0.0f, std::max(factor, 1.0e-4f), false, Vector2{}));
}

Shape Shape::MirroredX(float axisX) const {
    return Shape(std::make_shared<TransformNode>(_node, Vector2{axisX, 0.0f}, 0.0f, 1.0f, true, Vector2{}));
}

float Shape::Distance(Vector2 point) const {
    return _node->Distance(point);
}

Rect Shape::Bounds() const {
    return _node->Bounds();
}

Paint Paint::Linear(Vector2 from, Color fromColour, Vector2 to, Color toColour) {
    Paint paint(fromColour);
    paint._kind = Kind::Linear;
    paint._to = toColour;
    paint._origin = from;
    Vector2 axis = to - from;
    paint._axis = axis / std::max(Dot(axis, axis), 1.0e-12f);
    return paint;
}

Paint Paint::Radial(Vector2 centre, float radius, Color inner, Color outer) {
    Paint paint(inner);
    paint._kind = Kind::Radial;
    paint._to = outer;
    paint._origin = centre;
    paint._radius = std::max(radius, 1.0e-6f);
    return paint;
}

Color Paint::At(Vector2 point) const {
    float t = 0.0f;
    switch (_kind) {
        case Kind::Solid:
            return _from;
        case Kind::Linear:
            t = Dot(point - _origin, _axis);
            break;
        case Kind::Radial:
            t = (point - _origin).Length() / _radius;
            break;
    }
    t = Mathf::Clamp01(t);
    float a = _from.a + (_to.a - _from.a) * t;
    if (a <= 0.0f) return Color::Clear();
    // Premultiplied blend, then back to straight alpha.
    auto channel = [&](float x, float y) { return (x * _from.a + (y * _to.a - x * _from.a) * t) / a; };
    return {channel(_from.r, _to.r), channel(_from.g, _to.g), channel(_from.b, _to.b), a};
}

namespace {

// Rasterising settles whole blocks from one distance sample at their centre: a block farther from the
// outline than its reach is empty, one deeper inside is full. Reach = the farthest pixel centre of the
// block from its centre, plus the half pixel of the coverage ramp and a margin for distance estimates
// that are not exact.
constexpr int kBlock = 16;
constexpr int kSubBlock = 4;
constexpr float kRampAndMargin = 0.5f + 0.3f;
constexpr float kBlockReach = 10.61f + kRampAndMargin;
constexpr float kSubBlockReach = 2.13f + kRampAndMargin;

std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}

// Source-over of a straight-alpha colour with `coverage` onto a straight-alpha pixel.
void Blend(Pixel& dst, const Color& src, float coverage) {
    float sa = src.a * coverage;
    if (sa <= 0.0f) return;
    if (sa >= 1.0f || dst.a == 0) {
        dst = {ToByte(src.r), ToByte(src.g), ToByte(src.b), ToByte(sa)};
        return;
    }
    if (dst.a == 255) {
        // Over an opaque pixel the result stays opaque and needs no division.
        float keep = 1.0f - sa, give = sa * 255.0f;
        dst.r = static_cast<std::uint8_t>(std::clamp(src.r * give + dst.r * keep + 0.5f, 0.0f, 255.0f));
        dst.g = static_cast<std::uint8_t>(std::clamp(src.g * give + dst.g * keep + 0.5f, 0.0f, 255.0f));
        dst.b = static_cast<std::uint8_t>(std::clamp(src.b * give + dst.b * keep + 0.5f, 0.0f, 255.0f));
        return;
    }
    float da = dst.a * (1.0f / 255.0f) * (1.0f - sa);
    float oa = sa + da;
    float inv = 1.0f / oa;
    float k = da * (1.0f / 255.0f);
    dst.r = ToByte((src.r * sa + dst.r * k) * inv);
    dst.g = ToByte((src.g * sa + dst.g * k) * inv);
    dst.b = ToByte((src.b * sa + dst.b * k) * inv);
    dst.a = ToByte(oa);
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
    auto centreDistance = [&](PixelRect b) {
        return shape.Distance({b.x + b.width * 0.5f, b.y + b.height * 0.5f});
    };
    blocks(area, kBlock, [&](PixelRect block) {
        float d = centreDistance(block);
        if (d > kBlockReach) return;
        if (d < -kBlockReach) return each(block, 1.0f);
        blocks(block, kSubBlock, [&](PixelRect sub) {
            float ds = centreDistance(sub);
            if (ds > kSubBlockReach) return;
            if (ds < -kSubBlockReach) return each(sub, 1.0f);
            for (int y = sub.y; y < sub.Bottom(); ++y) {
                for (int x = sub.x; x < sub.Right(); ++x) {
                    float coverage = Mathf::Clamp01(0.5f - shape.Distance({x + 0.5f, y + 0.5f}));
                    if (coverage > 0.0f) visit(x, y, coverage);
                }
            }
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
    float Sample(int x, int y) const {
        if (scale == 1) return Cell(x, y);
        float u = (x + 0.5f) / scale - 0.5f, v = (y + 0.5f) / scale - 0.5f;
        int i = static_cast<int>(std::floor(u)), j = static_cast<int>(std::floor(v));
        float fu = u - i, fv = v - j;
        float top = Cell(i, j) + (Cell(i + 1, j) - Cell(i, j)) * fu;
        float bottom = Cell(i, j + 1) + (Cell(i + 1, j + 1) - Cell(i, j + 1)) * fu;
        return top + (bottom - top) * fv;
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
    int scale = blur >= 24.0f ? 4 : (blur >= 8.0f ? 2 : 1);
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
        Color colour = paint.At({});
        Rasterise(shape, area, [&](int x, int y, float c) { Blend(_target.At(x, y), colour, c); });
        return;
    }
    Rasterise(shape, area, [&](int x, int y, float c) {
        Blend(_target.At(x, y), paint.At({x + 0.5f, y + 0.5f}), c);
    });
}

void Painter::Stroke(const Shape& shape, float width, const Paint& paint) {
    Fill(shape.Outline(width), paint);
}

void Painter::Shadow(const Shape& shape, Color colour, Vector2 offset, float blur) {
    Shape moved = shape.Moved(offset);
    int spread = static_cast<int>(std::ceil(blur * 1.5f)) + 1;
    PixelRect area = ToPixels(Grown(moved.Bounds(), static_cast<float>(spread)))
                         .Intersection(ToPixels(
                             Grown(Rect{0, 0, static_cast<float>(Width()), static_cast<float>(Height())},
                                   static_cast<float>(spread))));
    if (area.Empty()) return;
    Mask mask = BlurredCoverage(moved, area, blur);
    PixelRect visible = area.Intersection(_target.Bounds());
    for (int y = visible.y; y < visible.Bottom(); ++y) {
        for (int x = visible.x; x < visible.Right(); ++x) {
            float c = mask.Sample(x, y);
            if (c > 0.002f) Blend(_target.At(x, y), colour, c);
        }
    }
}

void Painter::InnerShadow(const Shape& shape, Color colour, Vector2 offset, float blur) {
    PixelRect area = Clip(shape.Bounds());
    if (area.Empty()) return;
    // Light from beyond the blur's reach of the shape cannot reach into it.
    int spread = static_cast<int>(std::ceil(blur * 1.5f)) + 2;
    Mask light = BlurredCoverage(shape.Moved(offset),
                                 ToPixels(Grown(shape.Bounds(), static_cast<float>(spread))), blur);
    Rasterise(shape, area, [&](int x, int y, float c) {
        float shade = c * (1.0f - light.Sample(x, y));
        if (shade > 0.002f) Blend(_target.At(x, y), colour, shade);
    });
}

}  // namespace engine
