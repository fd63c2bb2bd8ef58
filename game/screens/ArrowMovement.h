#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

// An animator that swings a picker's arrow. This base stands still.
class ArrowMovement : public engine::Component {
public:
    // Freezes the arrow where it stands.
    virtual void Pause() {}
    // Resumes the swing from where it stopped.
    virtual void Play() {}
    // Freezes the arrow for 2 s of game time, then resumes.
    virtual void TestPause() {}
};

}  // namespace Zentrik
