#pragma once

#include "engine/runtime/Component.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Zentrik {

class ArrowRouletteModule;

// The roulette's segments as arcs of its arrow's rotation: calls the entry of the segment the arrow
// enters, once per entry, after the frame's tweens have moved it. Showing the roulette again counts
// as entering the segment the arrow stands in.
class RouletteSegments : public engine::Component {
public:
    struct Segment {
        float fromDegrees = 0.0f;  // local Z rotation, within (-180, 180]; from <= to
        float toDegrees = 0.0f;
        void (ArrowRouletteModule::*enter)() = nullptr;
    };
    struct SceneData {
        ArrowRouletteModule* arrowState = nullptr;
        engine::Transform* arrow = nullptr;  // the swinging arrow
        std::vector<Segment> segments;       // the first that holds the angle wins
    };
    // The arrow state and the arrow are required.
    void SetSceneData(SceneData data);

    void OnEnable() override;
    void LateUpdate() override;
    // Index in the segments of the one holding `degrees` (any angle), or -1 for none.
    int SegmentAt(float degrees) const;

private:
    SceneData _scene;
    int _current = -1;
};

}  // namespace Zentrik
