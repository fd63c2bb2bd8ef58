#pragma once

#include <cstdint>

namespace engine {

// Life-cycle hooks a component may override. The engine enters a component in a hook's list only
// when its class overrides that hook, so idle components cost nothing per frame.
enum class Hook : uint16_t {
    Update = 1 << 0,
    FixedUpdate = 1 << 1,
    LateUpdate = 1 << 2,
    OnTriggerEnter2D = 1 << 3,
    OnApplicationPause = 1 << 4,
    OnApplicationFocus = 1 << 5,
    OnApplicationQuit = 1 << 6,  // the last: the engine counts the hooks up to this one
};
using HookMask = uint16_t;

}  // namespace engine
