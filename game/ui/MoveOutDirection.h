#pragma once

namespace Orvex::UI {

// The side of the canvas a move-out transition slides its element off to.
enum class MoveOutDirection { left = 0, right = 1, top = 2, bottom = 3 };

}  // namespace Orvex::UI
