#pragma once

#include "engine/runtime/Component.h"
#include "engine/tween/Tween.h"

namespace Zentrik {

// A button that breathes: from its first frame its scale goes to endValue and back, endlessly.
class ButtonPulse : public engine::Component {
public:
    struct SceneData {
        float endValue = 0.9f;  // scale at the far end of each breath
        float duration = 0.4f;  // seconds of each half
    };
    void SetSceneData(const SceneData& data) { _scene = data; }

    void Start() override;
    void OnDestroy() override;

private:
    SceneData _scene;
    engine::Tween _pulse;
};

}  // namespace Zentrik
