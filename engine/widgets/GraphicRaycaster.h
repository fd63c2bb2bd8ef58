#pragma once

#include "engine/runtime/Component.h"

namespace engine {

// Lets the pointer reach the graphics of the canvas on its object (not those of nested canvases,
// which need their own). Screens add and remove it at run time to switch a canvas's input.
class GraphicRaycaster final : public Component {
public:
    void Awake() override;
};

}  // namespace engine
