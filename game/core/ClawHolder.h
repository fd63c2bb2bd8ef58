#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

// The carriage at the top of the line; it sways from border to border, 3 s each way, for ever.
class ClawHolder : public engine::Component {
public:
    void Start() override;
};

}  // namespace Zentrik
