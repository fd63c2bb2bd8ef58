#pragma once

#include <cstdint>

namespace Quillmoss::Audio {

// The three audio groups; the value is the group's index in the facade's calls.
enum class StreamGroup : int32_t {
    FX = 0,
    VOICE = 1,
    MUSIC = 2,
};

}  // namespace Quillmoss::Audio
