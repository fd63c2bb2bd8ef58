/*
 * Starts an endless yoyo on the object's scale and kills it with the object; with the defaults a
 * full breath takes 0.8 s.
 */
#include "game/screens/ButtonPulse.h"

#include "engine/runtime/GameObject.h"
#include "engine/tween/TransformTweens.h"

namespace Zentrik {

void ButtonPulse::Start() {
    _pulse = engine::TransformTweens::Scale(GetTransform(), _scene.endValue, _scene.duration)
                 .SetLoops(-1, engine::LoopType::Yoyo);
}

void ButtonPulse::OnDestroy() {
    _pulse.Kill();
}

}  // namespace Zentrik
