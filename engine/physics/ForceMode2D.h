#pragma once

namespace engine {

// Force: applied over the next physics step (newtons; velocity changes by force / mass x step).
// Impulse: applied at once (velocity changes by impulse / mass).
enum class ForceMode2D { Force, Impulse };

}  // namespace engine
