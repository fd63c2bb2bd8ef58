/*
 * Rethrows the exception being handled and catches it again by type, to turn it into text for a
 * log.
 */
#include "engine/runtime/CurrentException.h"

#include "engine/runtime/Object.h"

#include <exception>

namespace engine {

std::string DescribeCurrentException() {
    try {
        throw;
    } catch (const std::exception& exception) {
        return TypeNameOf(typeid(exception)) + ": " + exception.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace engine
