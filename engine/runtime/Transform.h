#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/internal/Lanes.h"

#include <string_view>
#include <vector>

namespace engine {

namespace internal {
class World;
}  // namespace internal

// Position, rotation (degrees about z; the engine is 2D) and scale of an object, relative to its
// parent. World values are derived through the parent chain; the world position and rotation are
// kept once derived, until this transform or one above it changes.
class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return internal::ToVector3(_localPosition); }
    void SetLocalPosition(Vector3 position);
    Vector3 Position() const { return internal::ToVector3(WorldPosition()); }
    // Also derives the new world position at once: a moved object is drawn, so it is read anyway.
    void SetPosition(Vector3 position) { SetPositionInLanes(internal::ToLanes(position)); }
    void Translate(Vector3 delta) {
        const internal::Lanes lanes = internal::ToLanes(delta);
        if (!PositionIsKept()) [[unlikely]]
            return TranslateFromDerivedPosition(lanes);
        SetPositionInLanes(_worldPosition + lanes);
    }
    // Whether Position() is at hand, or has to be derived through the parents first.
    bool PositionIsKept() const { return (_kept & kPositionKept) != 0; }

    float LocalRotation() const { return _localRotation; }
    void SetLocalRotation(float degrees);
    float Rotation() const {
        if (!(_kept & kRotationKept)) KeepWorldRotation();
        return _worldRotation;
    }
    void SetRotation(float degrees);

    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);
    Vector3 LossyScale() const;

    // Local point to world and back.
    Vector3 TransformPoint(Vector3 local) const {
        Vector3 point = ToParent(local);
        for (const Transform* above = _parent; above != nullptr; above = above->_parent)
            point = above->ToParent(point);
        return point;
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 Right() const;  // world direction of local +x
    Vector3 Up() const;     // world direction of local +y

    Transform* Parent() const { return _parent; }
    // Re-parents (null: a root of its scene). With `worldPositionStays` the world position,
    // rotation and scale are kept; else the local ones. A cycle is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* Root() const;
    bool IsChildOf(const Transform* ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const { return _children.at(static_cast<size_t>(index)); }
    // Children in sibling order; valid until the hierarchy changes.
    const std::vector<Transform*>& Children() const { return _children; }
    // Descendant by relative path "A/B/C" (active or not), or null.
    Transform* Find(std::string_view path) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    void Describe(nlohmann::json& state) const override;

private:
    friend class GameObject;
    friend class Scene;
    friend class internal::World;

    internal::Lanes WorldPosition() const {
        if (!PositionIsKept()) KeepWorldPosition();
        return _worldPosition;
    }
    [[gnu::cold]] void KeepWorldPosition() const;
    [[gnu::cold, gnu::noinline]] void TranslateFromDerivedPosition(internal::Lanes delta);
    void KeepWorldRotation() const;
    // This transform and every one below it derive their world values again on the next read.
    void ForgetWorldValues() {
        _kept = kNothingKept;
        if (!_children.empty()) ForgetChildrensWorldValues();
    }
    [[gnu::noinline]] void ForgetChildrensWorldValues();
    void SetPositionInLanes(internal::Lanes position) {
        // A root, or a child of a root that only moves, the common cases, are done inline.
        const Transform* parent = _parent;
        if (parent == nullptr) return KeepPositions(position, position);
        if (parent->_parent == nullptr && parent->_translationOnly) {
            const internal::Lanes local = parent->MovedFromParent(position);
            return KeepPositions(local, parent->MovedToParent(local));
        }
        SetPositionThroughParents(position);
    }
    // The local and world positions SetPosition derived; the world rotation is derived again.
    void KeepPositions(internal::Lanes local, internal::Lanes world) {
        _localPosition = local;
        _worldPosition = world;
        _kept = kPositionKept;
        if (!_children.empty()) ForgetChildrensWorldValues();
    }
    // SetPosition where the inline cases end: below two or more parents, or below one that turns or
    // scales.
    [[gnu::noinline]] void SetPositionThroughParents(internal::Lanes position);
    // SetPosition through parents that turn or scale, or through a long chain of them.
    [[gnu::noinline]] void SetPositionThroughTurnsOrScales(Vector3 position);
    // Parents SetPosition walks without a recursion (a toy in its block has three).
    static constexpr int kShortChain = 8;

    // A point through this transform's own position, rotation and scale: to its parent's space and back.
    Vector3 ToParent(Vector3 local) const;
    Vector3 FromParent(Vector3 inParent) const;
    // The same for a transform that only moves.
    internal::Lanes MovedToParent(internal::Lanes local) const;
    internal::Lanes MovedFromParent(internal::Lanes inParent) const;
    // Kept out of line, so the common path stays small where it is inlined.
    [[gnu::noinline]] Vector3 ToParentTurnedOrScaled(Vector3 local) const;
    [[gnu::noinline]] Vector3 FromParentTurnedOrScaled(Vector3 inParent) const;
    void KeepTranslationOnly() { _translationOnly = _localRotation == 0.0f && _localScale == Vector3::One(); }

    // Ordered so that what moving an object reads and writes (the flags, parent, positions and
    // children) lies together in the 64 bytes after the turns and scales. The positions sit on
    // 16-byte boundaries, where one instruction loads or stores each.
    float _localRotation = 0.0f;
    Vector3 _localScale = Vector3::One();
    // The world values as the parent chain gives them, valid while `_kept` says so.
    mutable float _worldRotation = 0.0f;
    // Which world values are valid. Bits of an enum rather than two bools: an enum cannot alias the
    // bools a caller stores between two reads of it (a walking toy's direction and flip), so the
    // compiler tests it once.
    enum Kept : uint8_t { kNothingKept = 0, kPositionKept = 1, kRotationKept = 2 };
    mutable Kept _kept = kNothingKept;
    // The rotation is zero (of either sign) and the scale exactly one, so a point only moves.
    bool _translationOnly = true;
    Transform* _parent = nullptr;
    internal::Lanes _localPosition{};
    mutable internal::Lanes _worldPosition{};
    std::vector<Transform*> _children;
};

inline Vector3 Transform::ToParent(Vector3 local) const {
    if (!_translationOnly) [[unlikely]]
        return ToParentTurnedOrScaled(local);
    return internal::ToVector3(MovedToParent(internal::ToLanes(local)));
}

inline Vector3 Transform::FromParent(Vector3 inParent) const {
    if (!_translationOnly) [[unlikely]]
        return FromParentTurnedOrScaled(inParent);
    return internal::ToVector3(MovedFromParent(internal::ToLanes(inParent)));
}

// The general formula, rotate(scale(p)) + position, with the steps left out that cannot change a
// bit: the products by one, and the cosine of a zero rotation (1). The sine of a zero rotation is
// that zero itself.
inline internal::Lanes Transform::MovedToParent(internal::Lanes local) const {
    return internal::Turned(local, internal::ZeroTurn(_localRotation)) + _localPosition;
}

inline internal::Lanes Transform::MovedFromParent(internal::Lanes inParent) const {
    return internal::TurnedBack(inParent - _localPosition, internal::ZeroTurn(_localRotation));
}

}  // namespace engine
