/*
 * Reads its size from Screen on every call, so a change there shows at once, and answers a
 * screenshot request with a logged error and false.
 */
#include "engine/render/NullRenderer.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"

namespace engine {

int NullRenderer::Width() const {
    return Screen::Width();
}

int NullRenderer::Height() const {
    return Screen::Height();
}

bool NullRenderer::SaveScreenshot(const std::string& path) {
    Log::Error(
        Log::Format("No screenshot written to {0}: nothing is drawn without a renderer; use the offscreen "
                    "renderer for screenshots",
                    path));
    return false;
}

}  // namespace engine
