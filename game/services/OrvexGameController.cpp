/*
 * Keeps the first controller to awake as the shared instance; a later one logs an error and
 * destroys its own object, leaving the first registered.
 */
#include "game/services/OrvexGameController.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace Orvex {

void OrvexGameController::Awake() {
    if (_baseInstance) {
        engine::Log::Error("You are trying to create more than one instance of GameController", this);
        engine::Object::Destroy(GetGameObject());
    } else {
        _baseInstance = this;
    }
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

}  // namespace Orvex
