/*
 * An error type whose text what() returns, and which can also carry the exception that caused it.
 */
#pragma once

#include <exception>
#include <stdexcept>
#include <string>

namespace Orvex {

// The app back end could not start on this device.
class FirebaseInitializationException : public std::runtime_error {
public:
    FirebaseInitializationException() : std::runtime_error("FirebaseInitializationException") {}
    explicit FirebaseInitializationException(const std::string& message) : std::runtime_error(message) {}
    FirebaseInitializationException(const std::string& message, std::exception_ptr inner)
        : std::runtime_error(message), _inner(std::move(inner)) {}

    const std::exception_ptr& InnerException() const { return _inner; }

private:
    // Null unless the constructor with `inner` set it, so check it before rethrowing.
    std::exception_ptr _inner;
};

}  // namespace Orvex
