#pragma once

#include "engine/runtime/Component.h"

#include <string>

namespace content {

// The boot scene's start: opens the persistent store, then loads the game scene in the background;
// the game scene activates as soon as it is built.
class BootLoader : public engine::Component {
public:
    explicit BootLoader(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    void Start() override;

private:
    std::string _sceneName;
};

}  // namespace content
