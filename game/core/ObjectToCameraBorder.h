#pragma once

#include "engine/runtime/Component.h"

namespace Zentrik {

// Puts its object on the left or right screen border when it is created.
class ObjectToCameraBorder : public engine::Component {
public:
    enum class Border : int { left = -1, rigt = 1 };

    explicit ObjectToCameraBorder(Border objectPos = Border::left) : _objectPos(objectPos) {}

    void Awake() override;

private:
    Border _objectPos;
};

}  // namespace Zentrik
