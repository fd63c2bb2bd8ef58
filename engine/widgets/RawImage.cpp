/*
 * Adds the texture name to what Graphic describes.
 */
#include "engine/widgets/RawImage.h"

#include <nlohmann/json.hpp>

namespace engine {

void RawImage::Describe(nlohmann::json& state) const {
    Graphic::Describe(state);
    state["texture"] = _texture;
}

}  // namespace engine
