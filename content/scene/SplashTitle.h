#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace content {

// The game's title on the dark start-up screen. The loading screen and the game scene's splash show
// it at the same place, so the hand-over from one scene to the other does not jump.
engine::Text* BuildSplashTitle(engine::Transform* parent, const SceneAssets& assets);

}  // namespace content
