#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/FileSystem.h"

namespace platform {

// The folder that holds the player's saves, logs, caches and events.
class DataFolder {
public:
    // `dataDir` (from --data-dir) when not empty, else $XDG_DATA_HOME/zentrik, else ~/.local/share/zentrik;
    // always absolute. Empty when none can be found (no usable variable and no home folder).
    static std::filesystem::path Resolve(std::string_view dataDir);
    // Same, with the environment given: null or empty values count as unset, a relative
    // $XDG_DATA_HOME is ignored as the XDG rules say.
    static std::filesystem::path Resolve(std::string_view dataDir, const char* xdgDataHome, const char* home);
    // Resolves the folder and creates it with its parents; nullopt, and an error in the log, when that fails.
    static std::optional<DataFolder> Open(FileSystem& fs, std::string_view dataDir);

    // The folder of this run and the file system it lives on, set by the application at start-up (tests
    // set their own); null before.
    static const DataFolder* Current();
    static FileSystem& CurrentFileSystem();
    static void SetCurrent(std::optional<DataFolder> folder, FileSystem* fs = nullptr);

    // A folder that is known to exist (or is only read from).
    explicit DataFolder(std::filesystem::path path) : _path(std::move(path)) {}
    const std::filesystem::path& Path() const { return _path; }
    // Path of `name` in the folder; `name` is a plain file name, not a path.
    std::filesystem::path File(std::string_view name) const;

private:
    std::filesystem::path _path;
};

}  // namespace platform
