/*
 * Gives the name of a body type; a value outside the enum passes the switch and yields "Static".
 */
#include "engine/physics/RigidbodyType2D.h"

namespace engine {

const char* RigidbodyType2DName(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return "Dynamic";
        case RigidbodyType2D::Kinematic:
            return "Kinematic";
        case RigidbodyType2D::Static:
            return "Static";
    }
    return "Static";
}

}  // namespace engine
