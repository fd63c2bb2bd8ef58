#include "game/audio/Utils.h"

#include "engine/runtime/Log.h"
#include "engine/runtime/Random.h"
#include "game/audio/CatchedException.h"

namespace Quillmoss::Audio {

void Utils::LogException(const std::exception& e, std::string_view prefix) {
    engine::Log::Exception(CatchedException(prefix, e).what());
}

bool Utils::RandomBool() { return engine::Random::Value() > 0.5f; }

}  // namespace Quillmoss::Audio
