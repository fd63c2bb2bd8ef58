#pragma once

#include <SDL_image.h>

#include <string>

namespace engine::internal {

// The SDL2_image functions the engine calls, opened from its shared library at first use (engine
// internal). Only screenshots and tools read or write PNG files, and loading SDL2_image with the
// process (its image codecs and theirs) cost milliseconds of every start.
struct ImageLibrary {
    decltype(&::IMG_Load) IMG_Load = nullptr;
    decltype(&::IMG_SavePNG) IMG_SavePNG = nullptr;

    // Every function, loaded on the first call (from any thread); null when the library or a
    // function is missing, and then Problem() says which.
    static const ImageLibrary* Get();
    // Why Get() answers null; empty once it has answered otherwise.
    static const std::string& Problem();
};

}  // namespace engine::internal
