/*
 * Compares the arrow's segment with the last one seen in each LateUpdate and calls the entry
 * method only on a change.
 */
#include "game/screens/RouletteSegments.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Transform.h"
#include "game/screens/ArrowRouletteModule.h"

#include <utility>

namespace Zentrik {

void RouletteSegments::SetSceneData(SceneData data) {
    ENGINE_ASSERT(data.arrowState != nullptr);
    ENGINE_ASSERT(data.arrow != nullptr);
    _scene = std::move(data);
}

void RouletteSegments::OnEnable() {
    // No segment has index -1, so the next LateUpdate reports the arrow's segment afresh.
    _current = -1;
}

void RouletteSegments::LateUpdate() {
    const int at = SegmentAt(_scene.arrow->LocalRotation());
    if (at == _current) return;
    _current = at;
    if (at >= 0 && _scene.segments[at].enter != nullptr) (_scene.arrowState->*_scene.segments[at].enter)();
}

int RouletteSegments::SegmentAt(float degrees) const {
    const float angle = engine::Mathf::WrapAngle(degrees);
    for (std::size_t i = 0; i < _scene.segments.size(); ++i) {
        const Segment& segment = _scene.segments[i];
        // Both ends belong to the arc: with arcs 0 to 30 and 30 to 60, an angle of 30 gives index
        // 0.
        if (angle >= segment.fromDegrees && angle <= segment.toDegrees) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Zentrik
