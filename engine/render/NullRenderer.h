#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws nothing, for the fastest headless runs; its size is the Screen's. It has no pictures, so a
// screenshot fails with an error.
class NullRenderer final : public Renderer {
public:
    int Width() const override;
    int Height() const override;
    void RenderFrame() override {}
    bool SaveScreenshot(const std::string& path) override;
};

}  // namespace engine
