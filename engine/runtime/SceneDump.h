#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace engine {

// The loaded scenes as JSON, for --dump and tests:
//   {"scenes": [{"name", "objects": [{"path", "active", "activeInHierarchy", "position": [x, y, z],
//                 "components": [{"type", "enabled", "state": {...}}]}]}]}
// Objects parents first in sibling order; `state` is what Component::Describe adds. The same
// scenes give the same text.
class SceneDump {
public:
    static nlohmann::json Build();
    static std::string Text(int indent = 2);
};

}  // namespace engine
