#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace content {

// The boot scene's scene loader: from its first frame it loads the game scene in the background and
// lets it activate as soon as it is built, whatever the boot routine is waiting for.
class BootLoader : public engine::Component {
public:
    explicit BootLoader(std::string sceneName) : _sceneName(std::move(sceneName)) {}
    void Start() override;

    static constexpr float kBuiltProgress = 0.9f;  // a held-back load's progress once built

private:
    engine::Routine Load();

    std::string _sceneName;
};

}  // namespace content
