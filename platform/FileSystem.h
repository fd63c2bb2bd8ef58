#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/FileStatus.h"

namespace platform {

// The few file operations the stores are built from, so tests can fail or cut the power at any one.
// Every call is one step. Handles from `Create` are valid until `Close`, which must always be called.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    // Whole content of a regular file; NotFound when it does not exist, TooLarge when it holds more than
    // `maxBytes`, Failed for anything but a regular file (a symbolic link, a FIFO, a device, a folder).
    virtual FileStatus Read(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes) = 0;
    // Creates the folder and its missing parents; succeeds when it already exists.
    virtual FileStatus CreateDirectories(const std::filesystem::path& folder) = 0;
    // Creates `path`, new and empty, for writing; AlreadyExists when any name is there (a link included),
    // so a planted link is never followed.
    virtual FileStatus Create(const std::filesystem::path& path, int& file) = 0;
    // Appends all of `bytes`.
    virtual FileStatus Write(int file, std::string_view bytes) = 0;
    // Makes the file's content durable (fsync).
    virtual FileStatus Sync(int file) = 0;
    virtual FileStatus Close(int file) = 0;
    // Atomically replaces `to` by `from`, in the same folder.
    virtual FileStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A second name for the same file; AlreadyExists when `to` exists (nothing is ever replaced).
    virtual FileStatus Link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Removes a name; NotFound when it does not exist.
    virtual FileStatus Remove(const std::filesystem::path& path) = 0;
    // Makes the folder's entries (created, renamed, removed names) durable (fsync of the folder).
    virtual FileStatus SyncDirectory(const std::filesystem::path& folder) = 0;
};

}  // namespace platform
