#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace Quillmoss::Audio {

// Wraps an exception caught inside the library for the log: its message is
// prefix + " " + the wrapped type's name + " - " + the wrapped message.
class CatchedException : public std::exception {
public:
    CatchedException(std::string_view prefix, const std::exception& e);

    const char* what() const noexcept override { return _message.c_str(); }
    // C++ exceptions carry no trace of their own; the marker shows where the wrap happened.
    const std::string& StackTrace() const { return _stackTrace; }
    const std::string& WrappedTypeName() const { return _wrappedType; }

private:
    std::string _wrappedType;
    std::string _message;
    std::string _stackTrace;
};

}  // namespace Quillmoss::Audio
