#pragma once

#include <string>
#include <utility>

namespace platform {

enum class FileError { None, NotFound, AlreadyExists, Failed };

// Outcome of one file operation. `message` names the operation, the path and the system's reason.
struct [[nodiscard]] FileStatus {
    FileError error = FileError::None;
    std::string message;

    static FileStatus Ok() { return {}; }
    static FileStatus Fail(FileError error, std::string message) { return {error, std::move(message)}; }
    explicit operator bool() const { return error == FileError::None; }
};

}  // namespace platform
