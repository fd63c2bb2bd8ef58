#pragma once

namespace Zentrik {

// The visible field's edges as the main camera sees them.
class GetScreenBorder {
public:
    // Half the visible width, in world units, at the plane of world depth `z` (the distance of the
    // left screen edge from the camera's X, so exact with the camera at X 0). 0 without a camera.
    static float GetScreenBorderAt(float z);
};

}  // namespace Zentrik
