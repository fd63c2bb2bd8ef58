#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// What an animation track drives: the local transform of its object, or the colour of its
// SpriteRenderer (else its TextMesh).
enum class AnimatedProperty {
    PositionX,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    Rotation,
    ColorR,
    ColorG,
    ColorB,
    ColorA
};

// A value at a time, in seconds from the start of the clip.
struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

// One property of one object over time, linear between keys and held flat beyond the ends.
struct AnimationTrack {
    // Object driven, relative to the animator's ("A/B"); empty for the animator's own object.
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // by increasing time

    float Evaluate(float time) const;
};

// A named animation of a fixed length. A clip without tracks is still a timed state.
class AnimationClip {
public:
    // `length` in seconds (negative counts as 0); a looping clip wraps, a one-shot holds its end.
    AnimationClip(std::string name, float length, bool loop = true);

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    bool Loop() const { return _loop; }
    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }

    // Adds a track; keys are sorted by time. Returns the clip, for chaining.
    AnimationClip& AddTrack(AnimatedProperty property, std::vector<Keyframe> keys, std::string path = {});

    // Time within the clip for `time` seconds since it started (wrapped or held).
    float ClipTime(float time) const;
    // Sets every driven property of `root` and its descendants to its value at `time` seconds since
    // the clip started. Tracks whose object or component is missing are skipped.
    void Apply(GameObject& root, float time) const;

private:
    std::string _name;
    float _length;
    bool _loop;
    std::vector<AnimationTrack> _tracks;
};

}  // namespace engine
