#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

// Destroys its object `_destroyTime` seconds (scaled) after its first frame; for one-shot effects.
class DestroyGameobject : public engine::Component {
public:
    explicit DestroyGameobject(float destroyTime = 0.0f) : _destroyTime(destroyTime) {}

    void Start() override;

private:
    engine::Routine DestroyRoutine();

    float _destroyTime;
};

}  // namespace Zentrik
