#pragma once

#include "engine/physics/PhysicsHandle.h"
#include "engine/runtime/Ref.h"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine::internal {

// Finds where trigger colliders begin to overlap other colliders, whatever their body types (Box2D
// skips pairs of static and kinematic bodies). Every enabled collider has a proxy in one of two
// dynamic AABB trees of our own: one for static bodies (long walls would spoil a tree of small
// moving bodies), one for the rest. Only proxies that left their fattened box query the trees, and
// only pairs with a moved side get the exact overlap test, so resting content costs little and
// removed content nothing. Internal to the physics system.
class TriggerDetector {
public:
    // One overlap that began this step, between two colliders (component ids).
    struct Event {
        ObjectId a;
        ObjectId b;
    };

    // Adds a collider of `shape` (in its body's frame) on the body keyed `bodyKey`, placed at `xf`;
    // `isStatic` says it will rarely move. Pairs on the same body are never reported; a pair needs
    // at least one trigger.
    PhysicsHandle CreateProxy(ObjectId collider, uint32_t bodyKey, bool isTrigger, bool isStatic,
                              const b2Shape& shape, const b2Transform& xf);
    // Removes it; its pairs end with the next Update. Stale or empty handles do nothing.
    void DestroyProxy(PhysicsHandle proxy);
    // Places the proxy's body at `xf`; the proxy is tested again in the next Update.
    void MoveProxy(PhysicsHandle proxy, const b2Transform& xf);

    // Updates pairs and appends every overlap that began since the last Update to `began`, in a
    // stable order.
    void Update(std::vector<Event>& began);

    int ProxyCount() const { return _liveCount; }
    int PairCount() const { return static_cast<int>(_pairs.size()); }

private:
    struct Proxy {
        b2AABB tight;
        b2AABB fat;  // the tree is updated only when `tight` leaves this
        b2Transform xf;
        b2Vec2 boxCenter{0.0f, 0.0f};  // boxes: centre and half extents (skin included) in the body's frame
        b2Vec2 boxHalf{0.0f, 0.0f};
        ObjectId collider;
        int32_t treeId = b2_nullNode;
        uint32_t bodyKey = 0;
        uint32_t generation = 0;
        uint32_t movedStamp = 0;  // step in which it moved or was created
        uint8_t tree = 0;         // kMovingTree or kStaticTree
        bool alive = false;
        bool trigger = false;
        bool box = false;         // an unrotated box in its body's frame
        bool alignedBox = false;  // a box whose edges are parallel to the world axes now
    };
    struct Shape {
        b2PolygonShape polygon;
        b2CircleShape circle;
        bool isCircle = false;
        const b2Shape& Get() const;
    };
    struct Pair {
        uint64_t key = 0;  // lower proxy index in the high half
        bool touching = false;
        bool fresh = false;
    };

    struct PairFinder;
    static constexpr uint8_t kMovingTree = 0;
    static constexpr uint8_t kStaticTree = 1;

    Proxy* Resolve(PhysicsHandle proxy);
    const b2AABB& TreeBox(const Proxy& proxy) const { return _trees[proxy.tree].GetFatAABB(proxy.treeId); }
    void ComputeTight(uint32_t index);
    void Refresh(uint32_t index);
    void FindNewPairs();
    void MergeCandidates();
    bool Overlaps(uint32_t a, uint32_t b) const;
    static uint64_t Key(uint32_t a, uint32_t b);

    b2DynamicTree _trees[2];
    std::vector<Proxy> _proxies;
    std::vector<Shape> _shapes;      // parallel to _proxies, read only by exact tests
    std::vector<uint32_t> _free;     // slots ready for reuse
    std::vector<uint32_t> _dead;     // destroyed since the last Update; their pairs still listed
    std::vector<uint32_t> _moved;    // moved since the last Update (each once)
    std::vector<uint32_t> _queries;  // moved out of their fat box: look for new pairs
    std::vector<uint64_t> _candidates;
    std::vector<Pair> _pairs;  // sorted by key
    std::vector<Pair> _merged;
    uint32_t _stamp = 1;
    int _liveCount = 0;
};

}  // namespace engine::internal
