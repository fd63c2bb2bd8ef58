/*
 * Writes a text object's state as JSON, after the fields of Drawable, turning the two enums into
 * names through tables indexed by their values.
 */
#include "engine/render/TextMesh.h"

#include <nlohmann/json.hpp>

#include <array>

namespace engine {
namespace {

// Must follow the order of TextAnchor: MiddleRight has value 5 and reads "middleRight". A new
// enumerator needs an entry here at the same position.
constexpr std::array<const char*, 9> kAnchorNames{"upperLeft",  "upperCenter",  "upperRight",
                                                  "middleLeft", "middleCenter", "middleRight",
                                                  "lowerLeft",  "lowerCenter",  "lowerRight"};
constexpr std::array<const char*, 3> kAlignmentNames{"left", "center", "right"};

}  // namespace

void TextMesh::Describe(nlohmann::json& state) const {
    Drawable::Describe(state);
    state["text"] = _text;
    state["fontSize"] = _fontSize;
    state["characterSize"] = _characterSize;
    state["color"] = {_color.r, _color.g, _color.b, _color.a};
    state["anchor"] = kAnchorNames[static_cast<size_t>(_anchor)];
    state["alignment"] = kAlignmentNames[static_cast<size_t>(_alignment)];
}

}  // namespace engine
