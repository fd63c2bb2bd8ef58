/*
 * Gives the back end's start-up state fixed numeric values.
 */
#pragma once

#include <cstdint>

namespace Orvex {

enum class FirebaseInitializationStatus : int32_t {
    NotInitialized = 0,
    Initialized = 1,
    Error = 2,
};

}  // namespace Orvex
