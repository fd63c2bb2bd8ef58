#pragma once

#include "platform/FileSystem.h"

namespace platform {

// The real file system, through POSIX calls (open, write, fsync, rename, link, unlink).
class PosixFileSystem final : public FileSystem {
public:
    PosixFileSystem() = default;
    // One shared instance, which syncs.
    static PosixFileSystem& Instance();
    // The same calls, but Sync and SyncDirectory do nothing: for throwaway folders (a simulated device's)
    // whose files only have to outlive their process, which the page cache does, not a power cut.
    static PosixFileSystem& WithoutSyncs();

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

private:
    explicit PosixFileSystem(bool syncs) : _syncs(syncs) {}

    bool _syncs = true;
};

}  // namespace platform
