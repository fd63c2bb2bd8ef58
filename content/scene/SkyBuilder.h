#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Scene;
}

namespace Orvex {
class DayBackgroundController;
}

namespace content {

// The sky behind the machine with its sun or moon: the day phases of layout.json, the backdrop that
// moves through them as sessions go by and the sun that turns with the time of day.
Orvex::DayBackgroundController* BuildSky(engine::Scene& scene, const SceneAssets& assets);

}  // namespace content
