#pragma once

namespace engine {

// Size of the drawing surface in pixels (the window, or the offscreen frame in headless runs).
// Set by the driver; 540 x 960 portrait until then.
class Screen {
public:
    static int Width() { return _width; }
    static int Height() { return _height; }
    static float Aspect() { return static_cast<float>(_width) / static_cast<float>(_height); }
    static void SetSize(int width, int height) {
        _width = width;
        _height = height;
    }

private:
    inline static int _width = 540;
    inline static int _height = 960;
};

}  // namespace engine
