/*
 * Keeps a list of collider pairs whose tree boxes overlap and reports those whose exact shapes
 * start to touch. Creating, moving and destroying proxies queues their indices; Update then
 * refreshes boxes, queries both trees, merges new candidates into _pairs and tests the pairs that
 * are fresh or have a moved side. _stamp ties the two phases together: a proxy whose movedStamp
 * equals it is already queued for the coming Update. Destroyed slots wait in _dead until Update
 * has dropped their pairs, so a pair key cannot come to mean a reused slot.
 */
#include "engine/physics/internal/TriggerDetector.h"

#include <algorithm>
#include <cmath>

namespace engine::internal {
namespace {

// Compared with sines, cosines and components of unit normals, so it amounts to about a millionth
// of a radian off an axis.
constexpr float kAlignedTolerance = 1e-6f;
// Slack around a proxy's box before the tree hears of a move (the tree adds its own on top). Wider
// means fewer tree updates but more pairs watched; a body moving 1 unit/s updates every ~20 steps.
constexpr float kFatMargin = 0.35f;

b2AABB Expanded(const b2AABB& box, float margin) {
    b2Vec2 r(margin, margin);
    return {box.lowerBound - r, box.upperBound + r};
}

// Holds at each quarter turn: the sine vanishes at 0 and 180 degrees, the cosine at 90 and 270. At
// 45 degrees both are about 0.707 and the test fails.
bool IsAxisAligned(const b2Rot& q) {
    return std::fabs(q.s) < kAlignedTolerance || std::fabs(q.c) < kAlignedTolerance;
}

// An unrotated box in its own frame: four vertices with edges on the axes.
bool IsUnrotatedBox(const b2PolygonShape& polygon) {
    if (polygon.m_count != 4) return false;
    for (int i = 0; i < 4; ++i) {
        // A normal on an axis has one component near zero. Four edges of a convex polygon that all
        // pass can only form a rectangle along the axes.
        const b2Vec2& n = polygon.m_normals[i];
        if (std::fabs(n.x) > kAlignedTolerance && std::fabs(n.y) > kAlignedTolerance) return false;
    }
    return true;
}

}  // namespace

// Collects candidate pairs for one moved proxy from one tree.
struct TriggerDetector::PairFinder {
    TriggerDetector* detector;
    const b2DynamicTree* tree;
    uint32_t self;

    // The tree calls this for each leaf whose box overlaps the queried one. Returning true
    // continues the search, so a rejected proxy must not return false or later pairs would be
    // lost.
    bool QueryCallback(int32_t treeId) {
        // The user data is the proxy index itself, cast to a pointer in CreateProxy; it must not
        // be dereferenced.
        auto other = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree->GetUserData(treeId)));
        if (other == self) return true;
        const Proxy& a = detector->_proxies[self];
        const Proxy& b = detector->_proxies[other];
        if (!b.alive || a.bodyKey == b.bodyKey || !(a.trigger || b.trigger)) return true;
        detector->_candidates.push_back(Key(self, other));
        return true;
    }
};

const b2Shape& TriggerDetector::Shape::Get() const {
    if (isCircle) return circle;
    return polygon;
}

// Gives one key per pair whichever side found it: Key(7, 3) and Key(3, 7) are both
// 0x0000000300000007.
uint64_t TriggerDetector::Key(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

PhysicsHandle TriggerDetector::CreateProxy(ObjectId collider, uint32_t bodyKey, bool isTrigger, bool isStatic,
                                           const b2Shape& shape, const b2Transform& xf) {
    uint32_t index;
    if (_free.empty()) {
        index = static_cast<uint32_t>(_proxies.size());
        _proxies.emplace_back();
        _shapes.emplace_back();
    } else {
        index = _free.back();
        _free.pop_back();
    }
    Proxy& proxy = _proxies[index];
    Shape& stored = _shapes[index];
    stored.isCircle = shape.GetType() == b2Shape::e_circle;
    if (stored.isCircle) {
        stored.circle = static_cast<const b2CircleShape&>(shape);
    } else {
        stored.polygon = static_cast<const b2PolygonShape&>(shape);
    }
    // Read before the slot is reset, because Proxy{} puts the generation back to 0 and a handle to
    // an earlier occupant could then match the new one.
    uint32_t generation = proxy.generation + 1;
    proxy = Proxy{};
    proxy.generation = generation;
    proxy.collider = collider;
    proxy.bodyKey = bodyKey;
    proxy.alive = true;
    proxy.trigger = isTrigger;
    proxy.box = !stored.isCircle && IsUnrotatedBox(stored.polygon);
    if (proxy.box) {
        const b2PolygonShape& box = stored.polygon;
        // Vertices 0 and 2 are opposite corners. With (-1, -1) and (3, 1) the centre is (1, 0) and
        // the half extents are (2, 1), plus the polygon's radius.
        proxy.boxCenter = 0.5f * (box.m_vertices[0] + box.m_vertices[2]);
        b2Vec2 corner = box.m_vertices[2] - proxy.boxCenter;
        proxy.boxHalf = b2Vec2(std::fabs(corner.x) + box.m_radius, std::fabs(corner.y) + box.m_radius);
    }
    proxy.xf = xf;
    proxy.tree = isStatic ? kStaticTree : kMovingTree;
    ComputeTight(index);
    proxy.fat = Expanded(proxy.tight, kFatMargin);
    proxy.treeId =
        _trees[proxy.tree].CreateProxy(proxy.fat, reinterpret_cast<void*>(static_cast<uintptr_t>(index)));
    // Counts as moved, so a MoveProxy before the next Update does not queue it twice. It enters
    // _queries directly because Refresh would find it still inside its fat box and skip the
    // search.
    proxy.movedStamp = _stamp;
    _moved.push_back(index);
    _queries.push_back(index);
    ++_liveCount;
    return {index, generation};
}

// The pointer leads into _proxies, so it must not be kept across CreateProxy, which may reallocate
// the vector.
TriggerDetector::Proxy* TriggerDetector::Resolve(PhysicsHandle handle) {
    if (!handle.IsValid() || handle.index >= _proxies.size()) return nullptr;
    Proxy& proxy = _proxies[handle.index];
    if (!proxy.alive || proxy.generation != handle.generation) return nullptr;
    return &proxy;
}

void TriggerDetector::DestroyProxy(PhysicsHandle handle) {
    Proxy* proxy = Resolve(handle);
    if (proxy == nullptr) return;
    _trees[proxy->tree].DestroyProxy(proxy->treeId);
    proxy->treeId = b2_nullNode;
    proxy->alive = false;
    proxy->collider = {};
    // Not put in _free yet: _pairs may still hold this index, and a new proxy in the slot would
    // inherit the old touching state.
    _dead.push_back(handle.index);
    --_liveCount;
}

void TriggerDetector::MoveProxy(PhysicsHandle handle, const b2Transform& xf) {
    Proxy* proxy = Resolve(handle);
    if (proxy == nullptr) return;
    proxy->xf = xf;
    // Further moves before the next Update only replace xf, so the last pose is the one tested.
    if (proxy->movedStamp == _stamp) return;
    proxy->movedStamp = _stamp;
    _moved.push_back(handle.index);
}

// The proxy's box and alignment at its transform; world-aligned boxes without the general shape code.
void TriggerDetector::ComputeTight(uint32_t index) {
    Proxy& proxy = _proxies[index];
    proxy.alignedBox = proxy.box && IsAxisAligned(proxy.xf.q);
    if (!proxy.alignedBox) {
        _shapes[index].Get().ComputeAABB(&proxy.tight, proxy.xf, 0);
        return;
    }
    b2Vec2 center = b2Mul(proxy.xf, proxy.boxCenter);
    // A quarter turn swaps the extents: halves of (2, 1) become (1, 2) in the world. A half turn
    // leaves them as they are.
    bool quarterTurn = std::fabs(proxy.xf.q.c) < kAlignedTolerance;
    b2Vec2 half = quarterTurn ? b2Vec2(proxy.boxHalf.y, proxy.boxHalf.x) : proxy.boxHalf;
    proxy.tight = {center - half, center + half};
}

// New box after a move; a proxy that left its fat box moves in its tree and looks for new pairs.
void TriggerDetector::Refresh(uint32_t index) {
    Proxy& proxy = _proxies[index];
    b2AABB previous = proxy.tight;
    ComputeTight(index);
    if (proxy.fat.Contains(proxy.tight)) return;
    proxy.fat = Expanded(proxy.tight, kFatMargin);
    // The displacement lets the tree stretch its box along the direction of travel. If MoveProxy
    // returns false, the tree kept its old box, so the proxy can have gained no neighbours and
    // needs no query.
    b2Vec2 displacement = proxy.tight.GetCenter() - previous.GetCenter();
    if (_trees[proxy.tree].MoveProxy(proxy.treeId, proxy.fat, displacement)) _queries.push_back(index);
}

void TriggerDetector::FindNewPairs() {
    _candidates.clear();
    for (uint32_t index : _queries) {
        const Proxy& proxy = _proxies[index];
        if (!proxy.alive) continue;
        // Searches with the same box by which Update drops pairs. A pair not found here therefore
        // cannot matter until one side is reinserted in its tree and queries again.
        const b2AABB& box = TreeBox(proxy);
        for (const b2DynamicTree& tree : _trees) {
            PairFinder finder{this, &tree, index};
            tree.Query(&finder, box);
        }
    }
    // Two queried proxies find each other twice, and one proxy can be queued twice. Sorting also
    // prepares the linear merge with _pairs.
    std::sort(_candidates.begin(), _candidates.end());
    _candidates.erase(std::unique(_candidates.begin(), _candidates.end()), _candidates.end());
}

// Adds the candidates not yet listed, keeping _pairs sorted.
void TriggerDetector::MergeCandidates() {
    if (_candidates.empty()) return;
    _merged.clear();
    size_t i = 0;
    size_t j = 0;
    // Listed keys 2, 5 and candidates 3, 5 become 2, 3, 5, with only 3 marked fresh. The listed 5
    // wins over its duplicate and keeps its touching flag, so an ongoing overlap is not reported
    // again.
    while (i < _pairs.size() || j < _candidates.size()) {
        if (j == _candidates.size() || (i < _pairs.size() && _pairs[i].key < _candidates[j])) {
            _merged.push_back(_pairs[i++]);
        } else if (i == _pairs.size() || _candidates[j] < _pairs[i].key) {
            _merged.push_back(Pair{_candidates[j++], false, true});
        } else {
            _merged.push_back(_pairs[i++]);
            ++j;
        }
    }
    _pairs.swap(_merged);
}

bool TriggerDetector::Overlaps(uint32_t a, uint32_t b) const {
    const Proxy& pa = _proxies[a];
    const Proxy& pb = _proxies[b];
    if (!b2TestOverlap(pa.tight, pb.tight)) return false;
    // The tight boxes of two world-aligned boxes are the boxes themselves.
    if (pa.alignedBox && pb.alignedBox) return true;
    return b2TestOverlap(&_shapes[a].Get(), 0, &_shapes[b].Get(), 0, pa.xf, pb.xf);
}

void TriggerDetector::Update(std::vector<Event>& began) {
    // All boxes are brought up to date before the first query, so that each search sees the final
    // position of both sides.
    for (uint32_t index : _moved) {
        if (_proxies[index].alive) Refresh(index);
    }
    FindNewPairs();
    MergeCandidates();

    size_t kept = 0;
    // Compacts the list in place: kept cannot pass the pair being read, and the order stays sorted
    // as MergeCandidates requires.
    for (Pair pair : _pairs) {
        auto a = static_cast<uint32_t>(pair.key >> 32);
        auto b = static_cast<uint32_t>(pair.key & 0xffffffffu);
        const Proxy& pa = _proxies[a];
        const Proxy& pb = _proxies[b];
        if (!pa.alive || !pb.alive) continue;
        if (pair.fresh || pa.movedStamp == _stamp || pb.movedStamp == _stamp) {
            // Pairs whose tree boxes have parted are dropped, and a later query lists them again
            // as fresh.
            if (!b2TestOverlap(TreeBox(pa), TreeBox(pb))) continue;
            bool touching = Overlaps(a, b);
            // Only the change from apart to touching makes an event; an overlap that ends just
            // clears the flag.
            if (touching && !pair.touching) began.push_back({pa.collider, pb.collider});
            pair.touching = touching;
            pair.fresh = false;
        }
        _pairs[kept++] = pair;
    }
    _pairs.resize(kept);

    // The loop above has removed the pairs of dead proxies, so their slots can now be reused.
    _free.insert(_free.end(), _dead.begin(), _dead.end());
    _dead.clear();
    _moved.clear();
    _queries.clear();
    // Makes each movedStamp out of date at once, without visiting the proxies.
    ++_stamp;
}

}  // namespace engine::internal
