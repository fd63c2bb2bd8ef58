#pragma once

#include "engine/tween/Tween.h"

namespace engine {

namespace internal {
class TweenSystem;
}  // namespace internal

// A tween made of other tweens laid out on one timeline; the sequence drives them (they do not run
// on their own). Build it in the frame it is created, before it first moves: a tween or sequence
// that has already started moving cannot be added, nor can anything be added to a running sequence.
// Nested tweens read their start values when the playhead reaches them. Loops replay the whole
// timeline (Restart, and Incremental, rewind every nested tween to its start; Yoyo plays it back).
// Callbacks fire when the playhead passes them, in either direction. Default ease: Linear, over the
// whole timeline.
class Sequence : public Tween {
public:
    Sequence() = default;

    static Sequence Create();

    // Adds `tween` after everything already in the sequence.
    Sequence& Append(Tween tween);
    // Adds `tween` at the start of the tween last added (by Append, Join or Insert).
    Sequence& Join(Tween tween);
    // Adds `tween` at `atSeconds` from the sequence's start.
    Sequence& Insert(float atSeconds, Tween tween);
    // An empty gap of `seconds` after everything already in the sequence.
    Sequence& AppendInterval(float seconds);
    // Moves everything already in the sequence `seconds` later.
    Sequence& PrependInterval(float seconds);
    // Calls `callback` when the playhead reaches the current end of the sequence.
    Sequence& AppendCallback(TweenCallback callback);
    Sequence& InsertCallback(float atSeconds, TweenCallback callback);

private:
    friend class internal::TweenSystem;
    Sequence(uint32_t index, uint32_t generation) : Tween(index, generation) {}
};

}  // namespace engine
