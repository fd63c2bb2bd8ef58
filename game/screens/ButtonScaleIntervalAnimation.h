#pragma once

#include "engine/runtime/Component.h"
#include "engine/tween/Sequence.h"

namespace Zentrik {

// A button that nudges now and then: from its first frame, endlessly, a pause of `interval` s, a
// linear scale up to 1.1 over `upTime` s and back to 1 over `downTime` s.
class ButtonScaleIntervalAnimation : public engine::Component {
public:
    static constexpr float kPeakScale = 1.1f;

    struct SceneData {
        float upTime = 0.0f;    // seconds; set by the scene
        float downTime = 0.0f;  // seconds; set by the scene
        float interval = 0.0f;  // seconds of rest before each nudge; set by the scene
    };
    void SetSceneData(const SceneData& data) { _scene = data; }

    void Start() override;
    void OnDestroy() override;
    // Resumes the nudges where they were paused; nothing before the first frame.
    void Play();
    // Holds the nudges where they are.
    void Pause();

private:
    SceneData _scene;
    engine::Sequence sequence;
};

}  // namespace Zentrik
