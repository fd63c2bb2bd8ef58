/*
 * Turns the time since a clip started into property values on a tree of game objects. Apply wraps
 * or clamps the time through ClipTime, finds each track's object by path, samples its keys with
 * Evaluate and writes the value to the transform or colour. Evaluate relies on the key order that
 * AddTrack establishes. Tracks run in the order they were added, so the later of two driving the
 * same property wins.
 */
#include "engine/render/AnimationClip.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

void SetColorChannel(GameObject& object, AnimatedProperty property, float value) {
    // Works on a copy of the current colour, so the other three channels keep their values.
    auto set = [&](Color color) {
        switch (property) {
            case AnimatedProperty::ColorR:
                color.r = value;
                break;
            case AnimatedProperty::ColorG:
                color.g = value;
                break;
            case AnimatedProperty::ColorB:
                color.b = value;
                break;
            default:
                color.a = value;
                break;
        }
        return color;
    };
    // The TextMesh is coloured only when the object has no SpriteRenderer; with neither, the value
    // is dropped.
    if (auto* sprite = object.GetComponent<SpriteRenderer>()) {
        sprite->SetColor(set(sprite->GetColor()));
    } else if (auto* text = object.GetComponent<TextMesh>()) {
        text->SetColor(set(text->GetColor()));
    }
}

void SetProperty(GameObject& object, AnimatedProperty property, float value) {
    Transform* transform = object.GetTransform();
    // Read afresh for each track, so separate X and Y tracks combine instead of undoing each
    // other.
    Vector3 position = transform->LocalPosition();
    Vector3 scale = transform->LocalScale();
    switch (property) {
        case AnimatedProperty::PositionX:
            position.x = value;
            break;
        case AnimatedProperty::PositionY:
            position.y = value;
            break;
        case AnimatedProperty::PositionZ:
            position.z = value;
            break;
        case AnimatedProperty::ScaleX:
            scale.x = value;
            break;
        case AnimatedProperty::ScaleY:
            scale.y = value;
            break;
        case AnimatedProperty::Rotation:
            transform->SetLocalRotation(value);
            return;
        default:
            SetColorChannel(object, property, value);
            return;
    }
    transform->SetLocalPosition(position);
    transform->SetLocalScale(scale);
}

}  // namespace

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key strictly after the time. The returns above ensure that it exists and has
    // a predecessor. Between keys (0 s, 10) and (2 s, 20), a time of 0.5 s gives a fraction of
    // 0.25 and the value 12.5.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    float span = b.time - a.time;
    return span > 0.0f ? Mathf::LerpUnclamped(a.value, b.value, (time - a.time) / span) : b.value;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : _name(std::move(name)), _length(std::max(length, 0.0f)), _loop(loop) {}

AnimationClip& AnimationClip::AddTrack(AnimatedProperty property, std::vector<Keyframe> keys,
                                       std::string path) {
    // Stability lets two keys at the same time form a jump: after an earlier key, values 0 and
    // then 5 at 1 s approach 0 before that moment and give 5 from it on.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    _tracks.push_back(AnimationTrack{std::move(path), property, std::move(keys)});
    return *this;
}

float AnimationClip::ClipTime(float time) const {
    if (_length <= 0.0f) return 0.0f;
    if (!_loop) return Mathf::Clamp(time, 0.0f, _length);
    // fmod keeps the sign of the time, hence the correction: with a length of 2, 5 becomes 1 and
    // -0.5 becomes 1.5. A time equal to the length wraps to 0.
    float wrapped = std::fmod(time, _length);
    return wrapped < 0.0f ? wrapped + _length : wrapped;
}

void AnimationClip::Apply(GameObject& root, float time) const {
    float at = ClipTime(time);
    for (const AnimationTrack& track : _tracks) {
        GameObject* target = &root;
        if (!track.path.empty()) {
            Transform* found = root.GetTransform()->Find(track.path);
            if (found == nullptr) continue;
            target = found->GetGameObject();
        }
        SetProperty(*target, track.property, track.Evaluate(at));
    }
}

}  // namespace engine
