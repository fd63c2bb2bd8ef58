#pragma once

#include "engine/runtime/Math.h"
#include "engine/widgets/RectTransform.h"

#include <optional>
#include <vector>

namespace engine {
class Graphic;
}  // namespace engine

namespace engine::internal {

// One graphic as it is drawn this frame.
struct WidgetDrawItem {
    Graphic* graphic = nullptr;  // valid until the hierarchy or its widgets change
    RectTransform::Frame frame;  // the graphic's own rect and the map to screen pixels
    float groupAlpha = 1.0f;     // product of the canvas groups' alphas above it
    bool raycastable = false;    // a raycast target on a canvas with a GraphicRaycaster, not let through
    // Screen pixels the graphic is cut to: its root canvas's area (the screen less the safe area)
    // within the viewports of the scroll views above it. None: the whole screen.
    std::optional<Rect> clip;
};

// The widgets of every enabled canvas in drawing order, back to front. Canvases that sort on their
// own (root canvases, nested ones with override sorting) go by sorting layer, then sorting order,
// then hierarchy order (scene load order, then sibling order); inside one, graphics go in hierarchy
// order: a parent before its children, earlier siblings before later ones. Inactive objects,
// disabled graphics and disabled canvases (with everything below them) are left out.
// The renderer draws this list; the pointer goes to the last raycastable item under it, where it is
// not cut away.
class WidgetDrawList {
public:
    // Replaces the contents of `items`; reuse one vector to avoid allocating every frame.
    static void Collect(std::vector<WidgetDrawItem>& items);
    // The topmost raycastable graphic containing `screenPoint` (pixels, top-left origin), or null.
    static Graphic* RaycastTop(Vector2 screenPoint);
};

}  // namespace engine::internal
