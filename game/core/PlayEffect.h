#pragma once

#include <string_view>

namespace Zentrik {

// Plays the sound effect `name` once at full volume in the effects group.
void PlayEffect(std::string_view name);

}  // namespace Zentrik
