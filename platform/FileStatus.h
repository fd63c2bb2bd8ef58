#pragma once

#include <string>
#include <utility>

namespace platform {

// TooLarge: a file read is over the reader's size cap (its content is unusable, as damaged content is).
// Failed: anything else, such as no permission, an I/O error or a name that is not a regular file.
enum class FileError { None, NotFound, AlreadyExists, TooLarge, Failed };

// Outcome of one file operation. `message` names the operation, the path and the system's reason.
struct [[nodiscard]] FileStatus {
    FileError error = FileError::None;
    std::string message;

    static FileStatus Ok() { return {}; }
    static FileStatus Fail(FileError error, std::string message) { return {error, std::move(message)}; }
    explicit operator bool() const { return error == FileError::None; }
};

}  // namespace platform
