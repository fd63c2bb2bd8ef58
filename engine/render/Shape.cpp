#include "engine/render/Shape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

class Shape::Node : public std::enable_shared_from_this<Node> {
public:
    virtual ~Node() = default;
    virtual float Distance(Vector2 p) const = 0;
    virtual Rect Bounds() const = 0;
    // A node giving the same distances at every point within `radius` of `centre`, without the parts
    // that cannot matter there. Leaves are already as small as they get.
    virtual std::shared_ptr<const Node> Near(Vector2 /*centre*/, float /*radius*/) const {
        return shared_from_this();
    }
};

namespace {

constexpr float kFar = 1.0e6f;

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
    return Rect{left, top, right - left, bottom - top}.Grown(1.0f);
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
          _sin(std::sin(angle)),
          _trusted(std::clamp(0.35f * std::min(_r.x, _r.y) * std::min(_r.x, _r.y) / std::max(_r.x, _r.y),
                              0.75f, 4.0f)) {}
    float Distance(Vector2 p) const override {
        Vector2 q = Rotate(p - _c, _cos, -_sin);
        q = {std::fabs(q.x), std::fabs(q.y)};
        // The cheap estimate k0 (k0 - 1) / k1 is exact on the outline and within a tenth of a pixel
        // inside a band that narrows with the sharpest curvature (radius b^2 / a): that band covers the
        // pixels whose coverage is decided. Farther away it can overstate the distance (most inside
        // long thin ellipses), which would settle whole blocks wrongly, so there it is worked out.
        float k0 = Vector2{q.x / _r.x, q.y / _r.y}.Length();
        float k1 = Vector2{q.x / (_r.x * _r.x), q.y / (_r.y * _r.y)}.Length();
        if (k1 > 1.0e-6f) {
            float estimate = k0 * (k0 - 1.0f) / k1;
            if (std::fabs(estimate) < _trusted) return estimate;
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
    // The angle is kept as its cosine and sine and turned by each step without calling trigonometry.
    float Exact(Vector2 q, bool inside) const {
        bool startAtTop = _r.x * (q.x - _r.x) < _r.y * (q.y - _r.y);
        float c = startAtTop ? 0.0f : 1.0f, s = startAtTop ? 1.0f : 0.0f;
        for (int i = 0; i < 6; ++i) {
            Vector2 u{_r.x * c, _r.y * s};
            Vector2 v{-_r.x * s, _r.y * c};
            Vector2 e = q - u;
            float step =
                std::clamp(Vector2::Dot(e, v) / (Vector2::Dot(e, u) + Vector2::Dot(v, v)), -0.5f, 0.5f);
            // Turn by `step` (second-order rotation), stay in the quadrant, renormalise.
            float half = 0.5f * step * step;
            float nc = std::max(c - s * step - c * half, 0.0f);
            float ns = std::max(s + c * step - s * half, 0.0f);
            float length = std::sqrt(nc * nc + ns * ns);
            c = nc / length;
            s = ns / length;
        }
        float d = (q - Vector2{_r.x * c, _r.y * s}).Length();
        return inside ? -d : d;
    }

    Vector2 _c;
    Vector2 _r;
    float _cos;
    float _sin;
    float _trusted;  // |estimate| below which the estimate is used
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
    Rect Bounds() const override { return _rect.Grown(1.0f); }

private:
    Rect _rect;
    Vector2 _c;
    Vector2 _half;
    float _radius;
};

class PolygonNode final : public Shape::Node {
public:
    explicit PolygonNode(std::vector<Vector2> points) : _bounds(BoundsOfPoints(points)) {
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i, ++i) {
            Vector2 along = points[i] - points[j];
            _edges.push_back({points[j], along, 1.0f / std::max(Vector2::Dot(along, along), 1.0e-12f),
                              std::fabs(along.y) > 0.0f ? along.x / along.y : 0.0f});
        }
    }
    // Nearest edge for the size, crossings of a ray towards +x for the side (even-odd).
    float Distance(Vector2 p) const override {
        float best = kFar;
        bool inside = false;
        for (const Edge& edge : _edges) {
            Vector2 w = p - edge.start;
            float t = std::clamp(Vector2::Dot(w, edge.along) * edge.inverseLengthSquared, 0.0f, 1.0f);
            Vector2 d = w - edge.along * t;
            best = std::min(best, Vector2::Dot(d, d));
            float endY = edge.start.y + edge.along.y;
            if ((edge.start.y > p.y) != (endY > p.y) && p.x < edge.start.x + w.y * edge.slope)
                inside = !inside;
        }
        float distance = std::sqrt(best);
        return inside ? -distance : distance;
    }
    Rect Bounds() const override { return _bounds; }

private:
    struct Edge {
        Vector2 start;
        Vector2 along;
        float inverseLengthSquared;
        float slope;  // dx / dy, for the crossing test
    };

    std::vector<Edge> _edges;
    Rect _bounds;
};

class CapsuleNode final : public Shape::Node {
public:
    CapsuleNode(Vector2 a, Vector2 b, float r) : _a(a), _b(b), _r(r) {}
    float Distance(Vector2 p) const override {
        Vector2 e = _b - _a, w = p - _a;
        float t = std::clamp(Vector2::Dot(w, e) / std::max(Vector2::Dot(e, e), 1.0e-12f), 0.0f, 1.0f);
        return (w - e * t).Length() - _r;
    }
    Rect Bounds() const override {
        float left = std::min(_a.x, _b.x), top = std::min(_a.y, _b.y);
        return Rect{left, top, std::fabs(_a.x - _b.x), std::fabs(_a.y - _b.y)}.Grown(_r + 1);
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

    // Within the circle the union is at most d(centre) + radius (distances change no faster than
    // the point moves), and a part whose box stays farther than that everywhere in it never wins.
    std::shared_ptr<const Node> Near(Vector2 centre, float radius) const override {
        float most = Distance(centre) + radius;
        std::vector<Part> kept;
        bool changed = false;
        for (const Part& part : _parts) {
            float least = std::sqrt(BoxDistanceSquared(part.bounds, centre)) - radius;
            if (least > 0.0f && least >= most) {
                changed = true;
                continue;
            }
            std::shared_ptr<const Node> near = part.node->Near(centre, radius);
            changed = changed || near != part.node;
            kept.push_back({near, near == part.node ? part.bounds : near->Bounds()});
        }
        if (!changed) return shared_from_this();
        if (kept.size() == 1) return kept[0].node;
        return std::make_shared<UnionNode>(std::move(kept));
    }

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
    std::shared_ptr<const Node> Near(Vector2 centre, float radius) const override {
        std::shared_ptr<const Node> a = _a->Near(centre, radius);
        if (_op == Combine::Subtract) {
            // The cut stays out of the whole circle and cannot win anywhere in it: the test Distance
            // makes, for the worst point of the circle.
            float least = std::sqrt(BoxDistanceSquared(_bBounds, centre)) - radius;
            if (least > 0.0f && _a->Distance(centre) - radius >= -least) return a;
        }
        std::shared_ptr<const Node> b = _b->Near(centre, radius);
        if (a == _a && b == _b) return shared_from_this();
        return std::make_shared<CombineNode>(a, b, _op);
    }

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
    Rect Bounds() const override { return _inner->Bounds().Grown(std::max(_by, 0.0f)); }
    std::shared_ptr<const Node> Near(Vector2 centre, float radius) const override {
        std::shared_ptr<const Node> inner = _inner->Near(centre, radius);
        if (inner == _inner) return shared_from_this();
        return std::make_shared<GrowNode>(inner, _by);
    }

private:
    std::shared_ptr<const Shape::Node> _inner;
    float _by;
};

class OutlineNode final : public Shape::Node {
public:
    OutlineNode(std::shared_ptr<const Shape::Node> inner, float width)
        : _inner(std::move(inner)), _half(width * 0.5f) {}
    float Distance(Vector2 p) const override { return std::fabs(_inner->Distance(p)) - _half; }
    Rect Bounds() const override { return _inner->Bounds().Grown(_half); }
    std::shared_ptr<const Node> Near(Vector2 centre, float radius) const override {
        std::shared_ptr<const Node> inner = _inner->Near(centre, radius);
        if (inner == _inner) return shared_from_this();
        return std::make_shared<OutlineNode>(inner, _half * 2.0f);
    }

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
    std::shared_ptr<const Node> Near(Vector2 centre, float radius) const override {
        std::shared_ptr<const Node> inner = _inner->Near(ToInner(centre), radius / _scale);
        if (inner == _inner) return shared_from_this();
        auto copy = std::make_shared<TransformNode>(*this);
        copy->_inner = std::move(inner);
        return copy;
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

Shape Shape::Near(Vector2 centre, float radius) const {
    return Shape(_node->Near(centre, radius));
}

}  // namespace engine
