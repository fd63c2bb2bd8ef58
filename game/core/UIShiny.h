#pragma once

#include "engine/runtime/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace Zentrik {

// A bright stripe that sweeps across a widget again and again while playing: the shine of a button
// that offers something for free. The stripe is a child widget (usually masked by the button).
class UIShiny : public engine::Component {
public:
    struct SceneData {
        engine::RectTransform* highlight = nullptr;  // the stripe
        float sweepWidth = 400.0f;                   // reference pixels from one side to the other
        float duration = 0.8f;                       // seconds of one sweep
        float interval = 1.6f;                       // seconds between sweeps
    };
    // The stripe must be set.
    void SetSceneData(const SceneData& data);

    // Starts sweeping from the left side (from the next enable while this component is disabled or
    // its object inactive); does nothing while already playing.
    void Play();
    // Stops the sweep where it is.
    void Stop();
    // Puts the stripe back on the left side, hidden.
    void Reset();
    // Asked to play (Play without a later Stop), whether or not it is sweeping now.
    bool IsPlaying() const { return _playing; }
    // A sweep is moving now.
    bool IsSweeping() const { return _sweep.IsActive(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void StartSweep();

    SceneData _scene;
    engine::Tween _sweep;
    bool _playing = false;
};

}  // namespace Zentrik
