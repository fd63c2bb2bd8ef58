#pragma once

#include "engine/runtime/Component.h"

namespace Quillmoss::Utilities {

// A leftover tool component: it removes itself as soon as it is created.
class ScreenShotTaker : public engine::Component {
public:
    void Awake() override { engine::Object::Destroy(this); }
};

}  // namespace Quillmoss::Utilities
