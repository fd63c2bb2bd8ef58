/*
 * Names groups for their containers; an index without its own name, such as 5, becomes "Id 5".
 */
#include "game/audio/AudioGroupSettings.h"

namespace Quillmoss::Audio {

std::string AudioGroupSettings::GetDefaultNameGroup(int index) {
    switch (index) {
        case FX:
            return "FX";
        case VOICE:
            return "VOICE";
        case MUSIC:
            return "MUSIC";
        default:
            return "Id " + std::to_string(index);
    }
}

}  // namespace Quillmoss::Audio
