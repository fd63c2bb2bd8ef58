#pragma once

#include <string>

namespace Quillmoss::Audio {

// How a group behaves, fixed when it is made.
struct AudioGroupSettings {
    static constexpr int FX = 0;
    static constexpr int VOICE = 1;
    static constexpr int MUSIC = 2;

    AudioGroupSettings(bool isMusicLike_, bool isSoloGroup_, float volume_multiplier_)
        : isMusicLike(isMusicLike_), isSoloGroup(isSoloGroup_), volume_multiplier(volume_multiplier_) {}

    // "FX", "VOICE", "MUSIC" for 0, 1, 2; otherwise "Id " and the index.
    static std::string GetDefaultNameGroup(int index);

    bool isMusicLike;         // answers to the music calls (volume, leave-music release)
    bool isSoloGroup;         // starting a sound first stops the rest of the group
    float volume_multiplier;  // applied on top of the group volume
};

}  // namespace Quillmoss::Audio
