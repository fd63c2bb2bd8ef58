#include "game/screens/RouletteSegments.h"

#include "engine/runtime/Math.h"
#include "engine/runtime/Transform.h"
#include "game/screens/ArrowRouletteModule.h"

namespace Zentrik {

void RouletteSegments::OnEnable() {
    _current = -1;
}

void RouletteSegments::LateUpdate() {
    if (_data.arrow == nullptr || _data.arrowState == nullptr) return;
    const int at = SegmentAt(_data.arrow->LocalRotation());
    if (at == _current) return;
    _current = at;
    if (at >= 0 && _data.segments[at].enter != nullptr) (_data.arrowState->*_data.segments[at].enter)();
}

int RouletteSegments::SegmentAt(float degrees) const {
    const float angle = engine::Mathf::WrapAngle(degrees);
    for (std::size_t i = 0; i < _data.segments.size(); ++i) {
        const Segment& segment = _data.segments[i];
        if (angle >= segment.fromDegrees && angle <= segment.toDegrees) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Zentrik
