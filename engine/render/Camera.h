#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

#include <vector>

namespace engine {

// An orthographic camera looking along +z from its object's position; its view is axis-aligned
// (the object's rotation does not turn it). It sees OrthographicSize() world units above and below
// its centre and Aspect() times that to either side.
//
// Coordinate spaces:
//  - world: world units, y up.
//  - viewport: (0, 0) the bottom-left of the view, (1, 1) the top-right.
//  - screen: pixels of the drawing surface (Screen::Width() x Screen::Height()) from the BOTTOM-left
//    corner, y up, as in the engine this one mimics. Touch and widget positions are top-left based:
//    flip y (Screen::Height() - y) before handing them in.
// In each, z is the distance in front of the camera: world z = camera z + distance.
class Camera final : public Component {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera();
    ~Camera() override;

    // Half the view's height in world units (> 0).
    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float halfHeight);
    // View width over height: the screen's.
    float Aspect() const;
    // The colour the frame is cleared to.
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }

    // The first enabled camera on an active object tagged "MainCamera", else the first enabled
    // camera; null when there is none. Cameras count in creation order.
    static Camera* Main();
    // Every camera alive, in creation order; valid until one is created or destroyed.
    static const std::vector<Camera*>& All();

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The visible world area: lower-left corner and size in world units.
    Rect WorldRect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;

    void Describe(nlohmann::json& state) const override;

private:
    Vector3 Centre() const;

    float _orthographicSize = 5.0f;
    Color _backgroundColor = Color::FromBytes(49, 77, 121);
};

}  // namespace engine
