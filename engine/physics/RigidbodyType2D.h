#pragma once

namespace engine {

// How a body moves. Dynamic: forces, gravity and contacts move it, and it writes its pose to its
// transform. Kinematic: it follows its transform (or its own velocity), pushing dynamic bodies.
// Static: it never moves on its own; moving its transform relocates it.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// "Dynamic", "Kinematic" or "Static".
const char* RigidbodyType2DName(RigidbodyType2D type);

}  // namespace engine
