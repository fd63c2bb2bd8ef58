#pragma once

#include <cerrno>
#include <cstddef>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/FileSystem.h"

namespace platform {

// An in-memory file system for tests that models what survives a power cut, and fails or cuts the power
// at a chosen step. Written bytes are durable only once their file is synced; created, renamed, linked and
// removed names only once a folder is synced, which (like a journal commit) makes every earlier name
// change durable. Only "/" exists at first. Test helpers (Put, Peek, List) are not steps.
class SimulatedFileSystem final : public FileSystem {
public:
    SimulatedFileSystem();

    // Step `n` from now (1 = the next call) fails with `error` (an errno value: EIO, ENOSPC, EACCES) and
    // without effect, except that a failing Write keeps the first half of its bytes, as a full disk does.
    void FailAt(int n, int error = EIO);
    // The power goes at step `n` from now: that call and every later one fail without effect until PowerCut.
    void StopAt(int n);
    // Steps made since construction.
    int Steps() const { return _steps; }
    // One line per step so far ("rename /d/a.tmp /d/a"), for failure messages.
    const std::vector<std::string>& Trace() const { return _trace; }
    // Name changes since the last folder sync; a power cut may keep any prefix of them.
    size_t PendingNameChanges() const { return _pending.size(); }
    // Reboots after losing power: unsynced bytes are lost, and so are the name changes after the first
    // `keptNameChanges` unsynced ones; open handles are gone and the power is back.
    void PowerCut(size_t keptNameChanges = 0);

    // Writes a durable file, creating its folders (test set-up).
    void Put(const std::filesystem::path& path, std::string_view bytes);
    // Current content of a file, or nullopt when there is none.
    std::optional<std::string> Peek(const std::filesystem::path& path) const;
    // Names in a folder, sorted.
    std::vector<std::string> List(const std::filesystem::path& folder) const;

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
    struct Inode {
        std::string bytes;
        std::string durableBytes;
    };
    // A name maps to its file, or to null for a folder.
    using Names = std::map<std::filesystem::path, std::shared_ptr<Inode>>;
    struct NameChange {
        enum class Kind { Add, Remove, Move } kind;
        std::filesystem::path path;
        std::filesystem::path to;
        std::shared_ptr<Inode> inode;
    };

    std::optional<FileStatus> BeginStep(std::string description);
    void Change(NameChange change);
    static void Apply(Names& names, const NameChange& change);
    bool IsFolder(const std::filesystem::path& path) const;
    bool IsFile(const std::filesystem::path& path) const;
    FileStatus CheckParent(const std::filesystem::path& path) const;

    Names _names;
    Names _durableNames;
    std::vector<NameChange> _pending;
    std::map<int, std::shared_ptr<Inode>> _handles;
    int _nextHandle = 3;
    int _steps = 0;
    int _failStep = 0;
    int _failError = EIO;
    int _stopStep = 0;
    bool _powerLost = false;
    std::vector<std::string> _trace;
};

}  // namespace platform
