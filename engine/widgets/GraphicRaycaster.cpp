/*
 * Warns on waking when its object has no Canvas; it adds nothing itself, and a Canvas added later
 * is not noticed.
 */
#include "engine/widgets/GraphicRaycaster.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/widgets/Canvas.h"

namespace engine {

void GraphicRaycaster::Awake() {
    if (GetComponent<Canvas>() == nullptr) {
        Log::Warning(
            "GraphicRaycaster: its object has no Canvas, so it takes no pointer input; add a Canvas first.",
            this);
    }
}

}  // namespace engine
