#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace engine {
class UIImage;
}

namespace Orvex {

// Loads the game scene in the background from its first frame and lets it activate as soon as it is
// built, whatever the boot routine on the surviving services is still waiting for.
class SceneLoader : public engine::Component {
public:
    // A held-back load's progress once the scene is built and waits for activation.
    static constexpr float kBuiltProgress = 0.9f;

    struct SceneData {
        std::string sceneName;                  // the scene to load
        engine::Ref<engine::UIImage> progress;  // its fill shows the load's progress; may be null
    };
    // The scene's name must be set.
    void SetSceneData(SceneData data);

    const std::string& SceneName() const { return _scene.sceneName; }
    void Start() override;

private:
    engine::Routine Load();

    SceneData _scene;
};

}  // namespace Orvex
