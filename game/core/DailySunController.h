#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zentrik {

// Turns the sun a full turn a day and tints the sky from night to white and back, for the time of day
// `debugSeconds`.
class DailySunController : public engine::Component {
public:
    struct SceneData {
        engine::Transform* center = nullptr;  // what the sun turns on
        int debugSeconds = 0;                 // the time of day shown, seconds after midnight
        engine::Color white = engine::Color::White();
        engine::Color night = engine::Color::White();
        engine::SpriteRenderer* sky = nullptr;
    };
    // The centre and the sky must be set.
    void SetSceneData(const SceneData& data);

    void FixedUpdate() override;

    // Degrees about Z of the sun at `seconds` after midnight: a clockwise turn a day.
    static float SunAngle(int seconds);
    // Share of white in the sky at `seconds` after midnight: 0 at midnight, 1 at noon.
    static float Daylight(int seconds);

private:
    SceneData _scene;
};

}  // namespace Zentrik
