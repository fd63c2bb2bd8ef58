/*
 * Assembles a frame in a fixed order, background, world, then canvases, so later parts cover
 * earlier ones, and ties frame drawing to the frame loop through one registered system.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

// Allocated on first use and never destroyed, so it stays usable while other statics are torn
// down.
Renderer::CanvasPass& TheCanvasPass() {
    static auto* pass = new Renderer::CanvasPass();
    return *pass;
}

}  // namespace

// The registered system captures `this`, so it must not outlive the renderer.
Renderer::~Renderer() {
    Detach();
}

void Renderer::Attach() {
    if (_system != 0) return;
    _system = FrameLoop::AddSystem(FramePhase::Draw, [this] { RenderFrame(); });
}

void Renderer::Detach() {
    if (_system == 0) return;
    FrameLoop::RemoveSystem(_system);
    _system = 0;
}

void Renderer::SetCanvasPass(CanvasPass pass) {
    TheCanvasPass() = std::move(pass);
}

bool Renderer::HasCanvasPass() {
    return static_cast<bool>(TheCanvasPass());
}

void Renderer::BuildFrame(DrawList& list, int width, int height) {
    const Camera* camera = Camera::Main();
    list.Begin(width, height, camera != nullptr ? camera->BackgroundColor() : Color::Black(),
               SpriteAtlas::Main());
    // Without a main camera the frame is black and has no world, but canvases are still drawn.
    if (camera != nullptr) _world.Append(list, *camera);
    if (const CanvasPass& canvases = TheCanvasPass()) canvases(list);
}

}  // namespace engine
