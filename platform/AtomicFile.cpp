/*
 * Loads a file or its backup and replaces the file in steps ordered so that a failure leaves a
 * usable copy. Load records in _file and _backup what is left at each name, and Save acts on those
 * states, so Load has to come first: without it an existing file counts as absent and is replaced
 * with no backup kept. Replace runs the save itself, with MoveAsideIfDamaged, WriteTemporary and
 * KeepBackup as its stages. Each stage returns the failure text, or nullopt for success.
 */
#include "platform/AtomicFile.h"

#include "engine/runtime/Log.h"

namespace platform {
namespace {

constexpr int kMaxDamagedCopies = 1000;

// Appends to the whole name instead of replacing the extension: "a.json" with ".bak" gives
// "a.json.bak".
std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

}  // namespace

AtomicFile::AtomicFile(FileSystem& fs, std::filesystem::path path, FileAccess access, std::size_t maxBytes)
    : _fs(fs), _path(std::move(path)), _access(access), _maxBytes(maxBytes) {}

std::filesystem::path AtomicFile::BackupPath() const { return WithSuffix(_path, ".bak"); }

std::filesystem::path AtomicFile::TemporaryPath() const { return WithSuffix(_path, ".tmp"); }

LoadResult AtomicFile::Load(const Parser& parse) {
    // The returned value is what was found, while _file receives what is left there afterwards. A
    // good file ends the load without reading the backup, so _backup keeps its earlier value.
    Copy file = LoadCopy(_path, parse, _file);
    if (file == Copy::Good) return LoadResult::File;
    // The unreadable file may be newer than its backup: loading the backup would lose that progress.
    if (file == Copy::Unreadable) return LoadResult::Unreadable;
    Copy backup = LoadCopy(BackupPath(), parse, _backup);
    if (backup == Copy::Unreadable) return LoadResult::Unreadable;
    if (backup == Copy::Good) {
        engine::Log::Warning(engine::Log::Format("Loaded the previous copy {} because {} is {}",
                                                 BackupPath().string(), _path.string(),
                                                 file == Copy::Absent ? "missing" : "damaged"));
        return LoadResult::Backup;
    }
    // Fresh needs both copies to have been absent when read. A damaged file that was just moved
    // aside still counts as damaged here, so the result is Lost and not Fresh.
    if (file == Copy::Absent && backup == Copy::Absent) return LoadResult::Fresh;
    engine::Log::Error(engine::Log::Format("No good copy of {} is left; starting empty", _path.string()));
    return LoadResult::Lost;
}

bool AtomicFile::Save(std::string_view bytes) {
    if (_access == FileAccess::ReadOnly) {
        engine::Log::Error(engine::Log::Format("Not saving {}: it was opened read-only", _path.string()));
        return false;
    }
    if (auto refusal = RefusalToSave()) {
        engine::Log::Error(engine::Log::Format("Not saving {}: {}", _path.string(), *refusal));
        return false;
    }
    // Set by Replace once the rename has succeeded, so the message can tell a failed folder sync
    // from a failure that left the old file in place.
    bool replaced = false;
    std::optional<std::string> failure = Replace(bytes, replaced);
    if (!failure) return true;
    engine::Log::Error(engine::Log::Format(
        "Could not save {}: {}. {}; check the free space and permissions of {}", _path.string(), *failure,
        replaced ? "The new content is in place but may not survive a power loss"
                 : "The previous file is unchanged",
        _path.parent_path().string()));
    return false;
}

// Reads one copy and returns what it was; `state` is what is left at `path` once a damaged copy is
// reported and, when allowed, moved aside.
AtomicFile::Copy AtomicFile::LoadCopy(const std::filesystem::path& path, const Parser& parse, Copy& state) {
    std::string bytes;
    std::string problem;
    FileStatus read = _fs.Read(path, bytes, _maxBytes);
    if (read.error == FileError::NotFound) return state = Copy::Absent;
    if (read.error == FileError::Failed) {
        engine::Log::Error(engine::Log::Format(
            "Cannot read the save {} ({}). It is left as it is and this run will not overwrite it; check "
            "that it is a regular file you may read",
            path.string(), read.message));
        return state = Copy::Unreadable;
    }
    // A read can also fail with an error other than the two above, such as a copy over the size
    // cap. That counts as damage, with the read's message as the problem.
    if (read && parse(bytes, problem)) return state = Copy::Good;
    if (!read) problem = read.message;
    std::string damage = engine::Log::Format("Cannot load {}: {}", path.string(), problem);
    state = Copy::Damaged;
    if (_access == FileAccess::ReadOnly) {
        engine::Log::Error(damage + ". It is left as it is (read-only)");
    } else if (std::string moveProblem; auto aside = MoveAside(path, moveProblem)) {
        engine::Log::Error(
            engine::Log::Format("{}. The damaged file is kept as {}", damage, aside->string()));
        // The name is free now, so the next save has nothing here to back up or move.
        state = Copy::Absent;
    } else {
        engine::Log::Error(
            engine::Log::Format("{}. It stays in place, never overwritten, until it can be moved aside ({})",
                                damage, moveProblem));
    }
    // Damaged is returned even after a successful move, when `state` is already Absent; Load needs
    // the difference to choose between Lost and Fresh.
    return Copy::Damaged;
}

std::optional<std::string> AtomicFile::Replace(std::string_view bytes, bool& replaced) {
    if (auto failure = MoveAsideIfDamaged(_path, _file)) return failure;
    // The backup's name is reused only when a good file is about to become the backup. With the
    // file missing or damaged, the existing backup is left alone and stays the fallback.
    if (_file == Copy::Good) {
        if (auto failure = MoveAsideIfDamaged(BackupPath(), _backup)) return failure;
    }
    // The new bytes are complete and synced before the backup or the file is touched, so a full
    // disk fails here with both still as they were.
    if (auto failure = WriteTemporary(bytes)) return failure;
    if (_file == Copy::Good) {
        if (auto failure = KeepBackup()) {
            DiscardTemporary();
            return failure;
        }
    }
    // The rename swaps the content in one step: a reader finds either the old file or the new one,
    // never a partial one.
    if (FileStatus renamed = _fs.Rename(TemporaryPath(), _path); !renamed) {
        DiscardTemporary();
        return renamed.message;
    }
    replaced = true;
    // Recorded before the folder sync, because the new content is at the name even if that sync
    // fails, and the next save must keep it as the backup.
    _file = Copy::Good;
    if (FileStatus synced = _fs.SyncDirectory(_path.parent_path()); !synced) return synced.message;
    return std::nullopt;
}

// An unreadable backup blocks saving just as an unreadable file does. The state lasts until
// another Load finds something else.
std::optional<std::string> AtomicFile::RefusalToSave() const {
    const char* reason = "could not be read when loading, and is never overwritten";
    if (_file == Copy::Unreadable) return engine::Log::Format("{} {}", _path.string(), reason);
    if (_backup == Copy::Unreadable) return engine::Log::Format("{} {}", BackupPath().string(), reason);
    return std::nullopt;
}

std::optional<std::string> AtomicFile::WriteTemporary(std::string_view bytes) {
    // A stale temporary, or a link planted in its place, goes first: the new one is created exclusively.
    if (FileStatus removed = _fs.Remove(TemporaryPath()); !removed && removed.error != FileError::NotFound) {
        return removed.message;
    }
    int file = -1;
    if (FileStatus created = _fs.Create(TemporaryPath(), file); !created) return created.message;
    FileStatus status = _fs.Write(file, bytes);
    // Synced before the rename in Replace; otherwise a power loss could leave the final name
    // pointing at content that never reached the disk.
    if (status) status = _fs.Sync(file);
    // Closed even when the write or sync failed, so the descriptor is not leaked. The close result
    // counts only if the earlier steps succeeded, which keeps the first failure as the reported
    // one.
    FileStatus closed = _fs.Close(file);
    if (status) status = closed;
    if (status) return std::nullopt;
    DiscardTemporary();
    return status.message;
}

// The current file gets a second name first, so `<name>` itself is never missing.
std::optional<std::string> AtomicFile::KeepBackup() {
    // A link cannot replace an existing name, so it is made as "<name>.bak.tmp" and then renamed
    // over the old backup. The old backup therefore stays until the new one takes its place.
    std::filesystem::path staged = WithSuffix(BackupPath(), ".tmp");
    if (FileStatus removed = _fs.Remove(staged); !removed && removed.error != FileError::NotFound) {
        return removed.message;
    }
    if (FileStatus linked = _fs.Link(_path, staged); !linked) return linked.message;
    if (FileStatus renamed = _fs.Rename(staged, BackupPath()); !renamed) return renamed.message;
    _backup = Copy::Good;
    return std::nullopt;
}

void AtomicFile::DiscardTemporary() {
    // A leftover temporary is harmless: the next save removes it first.
    static_cast<void>(_fs.Remove(TemporaryPath()));
}

// A second try for a copy that could not be moved when it was loaded. On success the state becomes
// Absent, so Replace does not keep the damaged content as the backup.
std::optional<std::string> AtomicFile::MoveAsideIfDamaged(const std::filesystem::path& path, Copy& copy) {
    if (copy != Copy::Damaged) return std::nullopt;
    std::string problem;
    auto aside = MoveAside(path, problem);
    if (!aside) {
        return engine::Log::Format("the damaged {} could not be moved aside and is never overwritten ({})",
                                   path.string(), problem);
    }
    engine::Log::Info(engine::Log::Format("Kept the damaged {} as {}", path.string(), aside->string()));
    copy = Copy::Absent;
    return std::nullopt;
}

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& path,
                                                           std::string& problem) {
    // Linking fails on a taken name where a rename would overwrite it, so earlier damaged copies
    // survive. With ".damaged-1" and ".damaged-2" present, the copy becomes ".damaged-3".
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::filesystem::path aside = WithSuffix(path, engine::Log::Format(".damaged-{}", n));
        FileStatus linked = _fs.Link(path, aside);
        if (linked.error == FileError::AlreadyExists) continue;
        if (!linked) {
            problem = linked.message;
            return std::nullopt;
        }
        // The original name goes only after the second name exists, so the content has a name
        // throughout.
        if (FileStatus removed = _fs.Remove(path); !removed) {
            problem = removed.message;
            return std::nullopt;
        }
        // Not yet durable is harmless: after a power loss the damaged file is found and moved aside again.
        static_cast<void>(_fs.SyncDirectory(path.parent_path()));
        return aside;
    }
    problem = engine::Log::Format("{} damaged copies exist already; remove old ones", kMaxDamagedCopies);
    return std::nullopt;
}

}  // namespace platform
