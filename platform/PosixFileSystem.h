#pragma once

#include "platform/FileSystem.h"

namespace platform {

// The real file system, through POSIX calls (open, write, fsync, rename, link, unlink).
class PosixFileSystem final : public FileSystem {
public:
    // One shared instance; it holds no state.
    static PosixFileSystem& Instance();

    FileStatus Read(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes) override;
    FileStatus CreateDirectories(const std::filesystem::path& folder) override;
    FileStatus Create(const std::filesystem::path& path, int& file) override;
    FileStatus Write(int file, std::string_view bytes) override;
    FileStatus Sync(int file) override;
    FileStatus Close(int file) override;
    FileStatus Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileStatus Link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    FileStatus Remove(const std::filesystem::path& path) override;
    FileStatus SyncDirectory(const std::filesystem::path& folder) override;
};

}  // namespace platform
