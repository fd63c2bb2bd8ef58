/*
 * Works out which folder holds the game's data, creates it and keeps the process-wide current one.
 * Resolve only computes a path, Open also creates the folder, and SetCurrent stores the result for
 * Current and CurrentFileSystem.
 */
#include "platform/DataFolder.h"

#include "platform/PosixFileSystem.h"

#include <pwd.h>
#include <unistd.h>

#include <cassert>
#include <cstdlib>

#include "engine/runtime/Log.h"

namespace platform {
namespace {

constexpr const char* kFolderName = "zentrik";

// An empty variable counts as unset, so XDG_DATA_HOME="" falls through to the home folder.
bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// $HOME, else the account's home folder.
const char* HomeFolder() {
    if (const char* home = std::getenv("HOME"); IsSet(home)) return home;
    // The result points into storage owned by the C library that a later account lookup may
    // overwrite, so it is to be used at once.
    const passwd* account = ::getpwuid(::getuid());
    return account != nullptr ? account->pw_dir : nullptr;
}

}  // namespace

std::filesystem::path DataFolder::Resolve(std::string_view dataDir) {
    return Resolve(dataDir, std::getenv("XDG_DATA_HOME"), HomeFolder());
}

std::filesystem::path DataFolder::Resolve(std::string_view dataDir, const char* xdgDataHome,
                                          const char* home) {
    std::filesystem::path folder;
    if (!dataDir.empty()) {
        // An explicit folder is used as given, without kFolderName; the other two cases append it.
        // A relative XDG_DATA_HOME is ignored.
        folder = dataDir;
    } else if (IsSet(xdgDataHome) && std::filesystem::path(xdgDataHome).is_absolute()) {
        folder = std::filesystem::path(xdgDataHome) / kFolderName;
    } else if (IsSet(home)) {
        folder = std::filesystem::path(home) / ".local" / "share" / kFolderName;
    } else {
        return {};
    }
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    // Works on the text alone and follows no symbolic links: "/a/../saves/" becomes "/saves/". If
    // the absolute path could not be found, the folder is normalised as it was given.
    std::filesystem::path normal = (error ? folder : absolute).lexically_normal();
    // "/saves/" and "/saves" are the same folder; keep one spelling.
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

std::optional<DataFolder> DataFolder::Open(FileSystem& fs, std::string_view dataDir) {
    std::filesystem::path folder = Resolve(dataDir);
    if (folder.empty()) {
        engine::Log::Error("No data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir DIR");
        return std::nullopt;
    }
    if (FileStatus created = fs.CreateDirectories(folder); !created) {
        engine::Log::Error(engine::Log::Format(
            "Cannot create the data folder ({}); pass --data-dir with a folder you can write to",
            created.message));
        return std::nullopt;
    }
    return DataFolder(folder);
}

std::filesystem::path DataFolder::File(std::string_view name) const {
    // The name must be a single path component, so the result stays directly inside the folder.
    // The check is gone in builds that define NDEBUG.
    assert(!name.empty() && name.find('/') == std::string_view::npos && name != "." && name != "..");
    return _path / name;
}

namespace {

struct CurrentFolder {
    std::optional<DataFolder> folder;
    FileSystem* fs = nullptr;
};

CurrentFolder& CurrentState() {
    static CurrentFolder current;
    return current;
}

}  // namespace

const DataFolder* DataFolder::Current() {
    auto& folder = CurrentState().folder;
    // Points into the shared state, so do not hold it across a SetCurrent call.
    return folder ? &*folder : nullptr;
}

FileSystem& DataFolder::CurrentFileSystem() {
    FileSystem* fs = CurrentState().fs;
    return fs != nullptr ? *fs : PosixFileSystem::Instance();
}

// The file system is not owned and must outlive its use here; null selects the POSIX one.
void DataFolder::SetCurrent(std::optional<DataFolder> folder, FileSystem* fs) {
    CurrentState().folder = std::move(folder);
    CurrentState().fs = fs;
}

}  // namespace platform
