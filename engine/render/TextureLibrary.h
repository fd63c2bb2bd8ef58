#pragma once

#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Pictures that are not in the sprite atlas (downloaded icons, video frames), by name, for raw
// image widgets. Main thread only.
class TextureLibrary {
public:
    struct Entry {
        const Image* image = nullptr;  // valid until the name is set again or removed
        uint64_t version = 0;          // changes every time the name is set
    };

    // Shows `image` under `name` from the next frame on, replacing what was there.
    static void Set(std::string name, std::shared_ptr<const Image> image);
    static void Remove(std::string_view name);
    // The picture named `name`; a null image when there is none.
    static Entry Find(std::string_view name);
    // Forgets every picture (between runs and tests).
    static void Clear();
};

}  // namespace engine
