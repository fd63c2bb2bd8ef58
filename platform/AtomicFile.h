#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileSystem.h"

namespace platform {

enum class FileAccess { ReadWrite, ReadOnly };

// What a load found.
enum class LoadResult {
    Fresh,       // neither the file nor its backup exists
    File,        // the file was good
    Backup,      // the file is missing or damaged; its previous good copy was loaded
    Lost,        // every copy that exists is damaged; nothing was loaded
    Unreadable,  // a copy could not be read (permissions, I/O, not a regular file); nothing was loaded
                 // and nothing is saved, so the file is never overwritten
};

// One file that is only ever replaced whole, atomically, keeping its previous good copy beside it.
// Saving writes `<name>.tmp`, syncs it, keeps the current file as `<name>.bak` (a hard link), renames the
// temporary over `<name>` and syncs the folder; only then has the save succeeded. A copy that cannot be
// parsed (or is over the size cap) is damaged: it is logged, loading falls back to the backup and, with
// write access, moves the damaged copy to `<its name>.damaged-<n>`, n one past any earlier damaged copy.
// A copy that cannot be read at all is not damage: it stays where it is and every Save fails, so it is
// never overwritten. Main thread only.
class AtomicFile {
public:
    // Parses one copy's bytes: true when they are good, else false with `problem` naming what is wrong.
    using Parser = std::function<bool(std::string_view bytes, std::string& problem)>;

    // Largest copy read, in bytes: a store is a few kilobytes.
    static constexpr std::size_t kDefaultMaxBytes = std::size_t{4} << 20;

    // `path` is the file; nothing is read until Load. A copy over `maxBytes` is damaged.
    AtomicFile(FileSystem& fs, std::filesystem::path path, FileAccess access,
               std::size_t maxBytes = kDefaultMaxBytes);

    // Loads the file, else its backup, through `parse`; problems are logged. Read-only access moves nothing.
    LoadResult Load(const Parser& parse);
    // Replaces the file by `bytes`; true only once they are durable. False (logged) when any step fails: the
    // old file is then as it was, unless only the final folder sync failed, which leaves the new bytes in
    // place without knowing they are durable. Never retries. Always false with read-only access, and after
    // a load that found a copy it could not read.
    bool Save(std::string_view bytes);

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path BackupPath() const;
    std::filesystem::path TemporaryPath() const;

private:
    enum class Copy { Absent, Good, Damaged, Unreadable };

    Copy LoadCopy(const std::filesystem::path& path, const Parser& parse, Copy& state);
    std::optional<std::string> Replace(std::string_view bytes, bool& replaced);
    std::optional<std::string> WriteTemporary(std::string_view bytes);
    std::optional<std::string> KeepBackup();
    void DiscardTemporary();
    std::optional<std::string> RefusalToSave() const;
    std::optional<std::string> MoveAsideIfDamaged(const std::filesystem::path& path, Copy& copy);
    std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path, std::string& problem);

    FileSystem& _fs;
    std::filesystem::path _path;
    FileAccess _access;
    std::size_t _maxBytes;
    Copy _file = Copy::Absent;
    Copy _backup = Copy::Absent;
};

}  // namespace platform
