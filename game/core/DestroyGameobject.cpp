/*
 * Waits out the delay in a routine begun at Start, then destroys the object carrying this
 * component.
 */
#include "game/core/DestroyGameobject.h"

#include "engine/runtime/GameObject.h"

namespace Zentrik {

void DestroyGameobject::Start() {
    StartRoutine(DestroyRoutine());
}

engine::Routine DestroyGameobject::DestroyRoutine() {
    co_await engine::WaitForSeconds(_destroyTime);
    engine::Object::Destroy(GetGameObject());
}

}  // namespace Zentrik
