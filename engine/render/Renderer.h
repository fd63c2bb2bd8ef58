#pragma once

#include "engine/render/DrawList.h"
#include "engine/render/internal/WorldPass.h"
#include "engine/runtime/FrameLoop.h"

#include <functional>
#include <string>

namespace engine {

// Draws the loaded scenes once per frame: the frame is cleared to the main camera's background
// colour, then the world drawables are drawn through the main camera (sorted by layer and order),
// then the canvas pass draws the screen-space canvases on top. Backends: SdlRenderer (a window, or
// an offscreen software frame for screenshots) and NullRenderer (draws nothing).
class Renderer {
public:
    // Appends the canvases to a frame, in output pixels from the top-left; set by the widget toolkit.
    using CanvasPass = std::function<void(DrawList& list)>;

    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    virtual ~Renderer();

    // Size of the output in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Draws one frame of the loaded scenes and shows it.
    virtual void RenderFrame() = 0;
    // Writes the last frame drawn as a PNG at `path`; false (and an error in the log) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Runs RenderFrame in the Draw phase of every frame until Detach or destruction.
    void Attach();
    void Detach();
    bool IsAttached() const { return _system != 0; }

    // Installs the canvas pass all renderers use (an empty function removes it). Main thread only.
    static void SetCanvasPass(CanvasPass pass);
    static bool HasCanvasPass();

    // Fills `list` with one frame of `width` x `height` pixels: background, world, canvases.
    void BuildFrame(DrawList& list, int width, int height);

private:
    internal::WorldPass _world;
    SystemId _system = 0;
};

}  // namespace engine
