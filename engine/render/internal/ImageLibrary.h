#pragma once

#include "engine/runtime/LibraryBinder.h"

#include <SDL_image.h>

namespace engine::internal {

// The SDL2_image functions the engine calls, opened from its shared library at first use (engine
// internal). Only screenshots and tools read or write PNG files, and loading SDL2_image with the
// process (its image codecs and theirs) cost milliseconds of every start.
struct ImageLibrary : engine::BoundLibrary<ImageLibrary> {
    decltype(&::IMG_Load) IMG_Load = nullptr;
    decltype(&::IMG_SavePNG) IMG_SavePNG = nullptr;

    static void Bind(engine::LibraryBinder& binder, ImageLibrary& functions);
};

}  // namespace engine::internal
