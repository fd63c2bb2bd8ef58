#pragma once

#include "engine/runtime/Component.h"
#include "engine/tween/Sequence.h"

namespace Zentrik {

// An endless pulse inviting a tap: a pause of `interval`, up to 1.2 over `upD`, back to 1 over `downD`.
class ButtonNextAnimation : public engine::Component {
public:
    struct SceneData {
        float upD = 0.0f;       // seconds of the growth
        float downD = 0.0f;     // seconds of the shrink
        float interval = 0.0f;  // seconds of rest before each pulse
    };
    void SetSceneData(const SceneData& data) { _scene = data; }

    // Builds and plays the pulse on the first frame.
    void Start() override;
    void Pause();
    void Play();

    // The looping pulse; empty before the first frame.
    const engine::Sequence& Pulse() const { return sequence; }

private:
    SceneData _scene;
    engine::Sequence sequence;
    engine::Tween tweenUp;
    engine::Tween tweenDown;
};

}  // namespace Zentrik
