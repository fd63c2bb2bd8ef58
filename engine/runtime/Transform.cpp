/*
 * Converts points, rotations and scales between a transform's local space and the world, and keeps
 * the hierarchy's links. Local values and the parent pointer are the truth; world position and
 * rotation are copies flagged by `_kept`, derived on demand. A setter writes the local value, then
 * clears the flags here and in everything below, since those copies depend on it. World setters
 * first undo the parents' effect. Re-parenting also updates the sibling list, which is the
 * parent's `_children` or, for a root, the scene's `_roots`.
 */
#include "engine/runtime/Transform.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/internal/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

Vector3 Rotate(Vector3 v, float degrees) {
    float radians = degrees * Mathf::Deg2Rad;
    // The cosine and sine of zero are exactly 1 and the zero itself: most objects are unrotated,
    // so they skip the library call and get the same bits.
    float c = 1.0f;
    float s = radians;
    // -0 compares equal to zero too, so it skips the calls and `s` keeps its sign.
    if (radians != 0.0f) {
        c = std::cos(radians);
        s = std::sin(radians);
    }
    return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}

Vector3 Scale(Vector3 v, Vector3 scale) {
    return {v.x * scale.x, v.y * scale.y, v.z * scale.z};
}

// Componentwise division; a zero scale maps to zero rather than infinity.
Vector3 Unscale(Vector3 v, Vector3 scale) {
    // The zero case loses that axis: a point flattened by a zero scale cannot be recovered.
    auto divide = [](float a, float b) { return b == 0.0f ? 0.0f : a / b; };
    return {divide(v.x, scale.x), divide(v.y, scale.y), divide(v.z, scale.z)};
}

}  // namespace

Vector3 Transform::ToParentTurnedOrScaled(Vector3 local) const {
    // Scale, turn, then move. With scale 2, rotation 90 and position (5, 0, 0), local (1, 0, 0)
    // becomes (2, 0, 0), then about (0, 2, 0), then (5, 2, 0).
    return Rotate(Scale(local, _localScale), _localRotation) + LocalPosition();
}

Vector3 Transform::FromParentTurnedOrScaled(Vector3 inParent) const {
    // The same steps undone in reverse order: move back, turn back, then divide by the scale.
    return Unscale(Rotate(inParent - LocalPosition(), -_localRotation), _localScale);
}

void Transform::KeepWorldPosition() const {
    // TransformPoint walks up the local values of the parents, so their own kept positions need
    // not be valid.
    _worldPosition = _parent != nullptr ? internal::ToLanes(_parent->TransformPoint(LocalPosition())) : _localPosition;
    _kept = Kept(_kept | kPositionKept);
}

void Transform::TranslateFromDerivedPosition(internal::Lanes delta) {
    KeepWorldPosition();
    SetPositionInLanes(_worldPosition + delta);
}

void Transform::KeepWorldRotation() const {
    // Rotation() recurses upwards and leaves each parent's value kept as well. The sum is not
    // wrapped: 270 under 180 gives 450.
    _worldRotation = _parent != nullptr ? _parent->Rotation() + _localRotation : _localRotation;
    _kept = Kept(_kept | kRotationKept);
}

void Transform::ForgetChildrensWorldValues() {
    // Each child passes the call on to its own children, so the whole subtree is reached.
    for (Transform* child : _children) child->ForgetWorldValues();
}

void Transform::SetLocalPosition(Vector3 position) {
    _localPosition = internal::ToLanes(position);
    ForgetWorldValues();
}

void Transform::SetPositionThroughParents(internal::Lanes position) {
    // The parents, nearest first, when every one of them only moves and there are few enough to
    // walk down from the top without a recursion; else the general way.
    const Transform* chain[kShortChain];
    int depth = 0;
    for (const Transform* above = _parent; above != nullptr; above = above->_parent) {
        // The depth test comes before the write below, so a ninth parent takes the general way
        // instead of overrunning `chain`.
        if (depth == kShortChain || !above->_translationOnly) [[unlikely]]
            return SetPositionThroughTurnsOrScales(internal::ToVector3(position));
        chain[depth++] = above;
    }
    internal::Lanes local = position;
    // From the topmost parent down. With the top at x = 10 and the direct parent at x = 3, world
    // 15 becomes 5, then local 2.
    for (int i = depth; i-- > 0;) local = chain[i]->MovedFromParent(local);
    internal::Lanes world = local;
    // Adds the parents back instead of keeping `position`: rounding may make the two differ, and
    // the kept value has to equal what a later read would derive from the local one.
    for (const Transform* above = _parent; above != nullptr; above = above->_parent)
        world = above->MovedToParent(world);
    KeepPositions(local, world);
}

void Transform::SetPositionThroughTurnsOrScales(Vector3 position) {
    _localPosition = internal::ToLanes(_parent != nullptr ? _parent->InverseTransformPoint(position) : position);
    // Has to come before KeepWorldPosition, whose flag it would otherwise clear.
    ForgetWorldValues();
    KeepWorldPosition();
}

void Transform::SetLocalRotation(float degrees) {
    _localRotation = degrees;
    KeepTranslationOnly();
    ForgetWorldValues();
}

void Transform::SetRotation(float degrees) {
    // Under a parent turned by 30, a world rotation of 90 is stored as 60.
    _localRotation = _parent != nullptr ? degrees - _parent->Rotation() : degrees;
    // Must follow every write of the local rotation or scale: ToParent and FromParent choose their
    // short path by this flag.
    KeepTranslationOnly();
    ForgetWorldValues();
}

void Transform::SetLocalScale(Vector3 scale) {
    _localScale = scale;
    KeepTranslationOnly();
    ForgetWorldValues();
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Recursion applies the topmost parent's inverse first and this transform's last, the opposite
    // order to TransformPoint.
    return FromParent(_parent != nullptr ? _parent->InverseTransformPoint(world) : world);
}

Vector3 Transform::LossyScale() const {
    // A plain product per axis that ignores rotations, and is worked out anew on each call.
    return _parent != nullptr ? Scale(_parent->LossyScale(), _localScale) : _localScale;
}

Vector3 Transform::Right() const {
    return Rotate({1.0f, 0.0f, 0.0f}, Rotation());
}

Vector3 Transform::Up() const {
    return Rotate({0.0f, 1.0f, 0.0f}, Rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent == this || (parent != nullptr && parent->IsChildOf(this))) {
        Log::Error("SetParent refused: the new parent is the object itself or one of its children.", this);
        return;
    }
    // Read before the links change; afterwards these would be derived through the new parent.
    Vector3 position = Position();
    float rotation = Rotation();
    Vector3 scale = LossyScale();
    GameObject* object = GetGameObject();
    Scene* scene = object->GetScene();

    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    } else {
        std::erase(scene->_roots, object);
    }
    _parent = parent;
    if (parent != nullptr) {
        parent->_children.push_back(this);
        Scene* target = parent->GetGameObject()->GetScene();
        // A child lives in its parent's scene, so the whole tree moves along. Without a parent the
        // object becomes a root of the scene it is already in.
        if (target != scene) internal::World::MoveTree(object, target);
    } else {
        scene->_roots.push_back(object);
    }

    // Needed even when the local values stay, because the same local values now mean another place
    // in the world.
    ForgetWorldValues();
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        // A world scale of 6 under a parent scale of 2 gives local 3; an axis where the parent's
        // is zero gets 0.
        SetLocalScale(_parent != nullptr ? Unscale(scale, _parent->LossyScale()) : scale);
    }
    internal::World::RefreshTree(object);
}

Transform* Transform::Root() const {
    const Transform* at = this;
    while (at->_parent != nullptr) at = at->_parent;
    return const_cast<Transform*>(at);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform, so it counts as its own child; a null ancestor gives false.
    // SetParent relies on this to refuse cycles, which would make the walks up the parents
    // endless.
    for (const Transform* at = this; at != nullptr; at = at->_parent) {
        if (at == ancestor) return true;
    }
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    size_t start = 0;
    while (start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view name = path.substr(start, end - start);
        start = end + 1;
        // Empty parts are skipped, so "A//B" finds the same as "A/B".
        if (name.empty()) continue;
        // Takes the first sibling of that name and never goes back to try another, even if the
        // rest of the path fails below it.
        auto it = std::find_if(at->_children.begin(), at->_children.end(), [&](const Transform* child) {
            return child->GetGameObject()->Name() == name;
        });
        if (it == at->_children.end()) return nullptr;
        at = *it;
    }
    // An empty path, or one of slashes alone, never leaves this transform and gives null.
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (_parent != nullptr) {
        auto it = std::find(_parent->_children.begin(), _parent->_children.end(), this);
        return static_cast<int>(it - _parent->_children.begin());
    }
    const auto& roots = GetGameObject()->GetScene()->_roots;
    auto it = std::find(roots.begin(), roots.end(), GetGameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& siblings, auto* self) {
        auto it = std::find(siblings.begin(), siblings.end(), self);
        if (it == siblings.end()) return;
        siblings.erase(it);
        // Clamped after the erase, so the index counts among the other siblings: in A, B, C,
        // moving A to 1 gives B, A, C, and 99 puts it last.
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
        siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), self);
    };
    if (_parent != nullptr) {
        move(_parent->_children, this);
    } else {
        move(GetGameObject()->GetScene()->_roots, GetGameObject());
    }
}

void Transform::SetAsLastSibling() {
    size_t count =
        _parent != nullptr ? _parent->_children.size() : GetGameObject()->GetScene()->_roots.size();
    SetSiblingIndex(static_cast<int>(count) - 1);
}

void Transform::Describe(nlohmann::json& state) const {
    const Vector3 local = LocalPosition();
    state["localPosition"] = {local.x, local.y, local.z};
    state["localRotation"] = _localRotation;
    state["localScale"] = {_localScale.x, _localScale.y, _localScale.z};
}

}  // namespace engine
