/*
 * Initialises the analytics SDK, then keeps the whole game object, not just this component.
 */
#include "game/services/GAInitializer.h"

#include "engine/runtime/GameObject.h"
#include "sdk/GameAnalytics.h"

namespace Orvex {

void GAInitializer::Start() {
    sdk::GameAnalytics::Initialize();
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

}  // namespace Orvex
