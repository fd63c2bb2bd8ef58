/*
 * Builds the whole log text at construction, so what() only hands out a pointer into the object.
 */
#include "game/audio/CatchedException.h"

#include "engine/runtime/Object.h"

namespace Quillmoss::Audio {

// _message reads _wrappedType, so _wrappedType must stay declared first: members initialise in
// declaration order.
CatchedException::CatchedException(std::string_view prefix, const std::exception& e)
    : _wrappedType(engine::TypeNameOf(typeid(e))),
      _message(std::string(prefix) + " " + _wrappedType + " - " + e.what()),
      _stackTrace("\n^^^") {}

}  // namespace Quillmoss::Audio
