/*
 * Simulates a file system as two name tables, live and durable, whose entries share inodes that
 * hold both current and synced bytes. An operation passes BeginStep, which counts it and may make
 * it fail, then checks its arguments against the live state. Name changes go through Change, which
 * applies them to _names and queues them in _pending; SyncDirectory replays the queue onto
 * _durableNames, while Sync copies one file's current bytes to its durable ones. PowerCut rebuilds
 * the live state from the durable one.
 */
#include "platform/SimulatedFileSystem.h"

#include <cstring>

#include "engine/runtime/Log.h"

namespace platform {
namespace {

// "/d/./a" and "/d/" name the same entries as "/d/a" and "/d".
std::filesystem::path Normal(const std::filesystem::path& path) {
    std::filesystem::path normal = path.lexically_normal();
    // lexically_normal keeps a trailing slash, which shows as an empty filename. The root has no
    // filename either, but no relative path, so it stays "/".
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
}

FileStatus Error(FileError error, std::string_view what, const std::filesystem::path& path) {
    return FileStatus::Fail(error, engine::Log::Format("{} {}", what, path.string()));
}

}  // namespace

SimulatedFileSystem::SimulatedFileSystem() {
    // A null inode marks a folder. The root goes into both tables, so it is still there after a
    // PowerCut.
    _names["/"] = nullptr;
    _durableNames = _names;
}

void SimulatedFileSystem::FailAt(int n, int error) {
    // BeginStep counts a step before comparing, so after 4 steps FailAt(2) sets 6: the next call
    // passes and the one after it fails. A second FailAt replaces the first.
    _failStep = _steps + n;
    _failError = error;
}

void SimulatedFileSystem::StopAt(int n) { _stopStep = _steps + n; }

void SimulatedFileSystem::PowerCut(size_t keptNameChanges) {
    // The kept changes must reach the durable table before the live one is copied from it; a count
    // beyond the queue keeps them all. If a new file is written and renamed but not synced,
    // PowerCut(2) keeps its final name with no bytes, because names and content become durable
    // separately.
    for (size_t i = 0; i < keptNameChanges && i < _pending.size(); ++i) Apply(_durableNames, _pending[i]);
    _pending.clear();
    _names = _durableNames;
    for (auto& [path, inode] : _names) {
        if (inode) inode->bytes = inode->durableBytes;
    }
    _handles.clear();
    _powerLost = false;
    // Zero disarms both triggers, since BeginStep raises _steps to at least 1 before comparing.
    // The step count and the trace carry on across the reboot.
    _failStep = 0;
    _stopStep = 0;
}

void SimulatedFileSystem::Put(const std::filesystem::path& path, std::string_view bytes) {
    std::filesystem::path file = Normal(path);
    // Climbs until a folder is already known, which for an absolute path is "/" at the latest; a
    // relative path ends at the empty one. Both tables are written directly, so nothing is queued
    // in _pending.
    for (std::filesystem::path folder = file.parent_path(); !folder.empty() && !_names.contains(folder);
         folder = folder.parent_path()) {
        _names[folder] = nullptr;
        _durableNames[folder] = nullptr;
    }
    auto inode = std::make_shared<Inode>(Inode{std::string(bytes), std::string(bytes)});
    _names[file] = inode;
    _durableNames[file] = inode;
}

std::optional<std::string> SimulatedFileSystem::Peek(const std::filesystem::path& path) const {
    auto found = _names.find(Normal(path));
    if (found == _names.end() || !found->second) return std::nullopt;
    return found->second->bytes;
}

std::vector<std::string> SimulatedFileSystem::List(const std::filesystem::path& folder) const {
    std::vector<std::string> names;
    std::filesystem::path parent = Normal(folder);
    for (const auto& [path, inode] : _names) {
        // The parent of "/" is "/" itself, so without the first test the root would list itself.
        // Subfolders are listed along with files.
        if (path != parent && path.parent_path() == parent) names.push_back(path.filename().string());
    }
    return names;
}

FileStatus SimulatedFileSystem::Read(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes) {
    if (auto injected = BeginStep("read " + path.string())) return *injected;
    auto found = _names.find(Normal(path));
    if (found == _names.end()) return Error(FileError::NotFound, "read: no file", path);
    if (!found->second) return Error(FileError::Failed, "read: is a folder:", path);
    // A file of exactly maxBytes passes. On every failure `bytes` keeps what it held.
    if (found->second->bytes.size() > maxBytes) return Error(FileError::TooLarge, "read: too large:", path);
    bytes = found->second->bytes;
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::CreateDirectories(const std::filesystem::path& folder) {
    if (auto injected = BeginStep("mkdir " + folder.string())) return *injected;
    std::vector<std::filesystem::path> missing;
    // Walks up from the deepest folder to the first one that exists and changes nothing yet, so an
    // error leaves no partial tree. The relative test also ends the walk, as the parent of an
    // empty path is empty again.
    for (std::filesystem::path at = Normal(folder); !IsFolder(at); at = at.parent_path()) {
        if (at.is_relative()) return Error(FileError::Failed, "create folder: not an absolute path:", folder);
        if (IsFile(at)) return Error(FileError::Failed, "create folder: a file is in the way:", at);
        missing.push_back(at);
    }
    // Outermost first: for "/d/x/y" with only "/d" present, "/d/x" is added before "/d/x/y". Each
    // is a separate pending change, so a power cut can keep the outer folder alone.
    for (auto at = missing.rbegin(); at != missing.rend(); ++at)
        Change({NameChange::Kind::Add, *at, {}, nullptr});
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::Create(const std::filesystem::path& path, int& file) {
    if (auto injected = BeginStep("create " + path.string())) return *injected;
    std::filesystem::path name = Normal(path);
    if (FileStatus parent = CheckParent(name); !parent) return parent;
    if (_names.contains(name)) return Error(FileError::AlreadyExists, "create: name taken:", name);
    auto inode = std::make_shared<Inode>();
    Change({NameChange::Kind::Add, name, {}, inode});
    // Handle numbers are not reused. The handle shares the inode, so it still reaches the file
    // after a rename or removal.
    file = _nextHandle++;
    _handles[file] = inode;
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::Write(int file, std::string_view bytes) {
    if (auto injected = BeginStep(engine::Log::Format("write {} bytes to {}", bytes.size(), file))) {
        // BeginStep also fails when the power is off, and then no bytes may be kept. _steps stops
        // counting at that point and could still equal _failStep, hence the test of _powerLost. An
        // injected failure on 5 bytes keeps 2.
        bool injectedFailure = !_powerLost && _steps == _failStep;
        if (injectedFailure && _handles.contains(file)) {
            _handles[file]->bytes.append(bytes.substr(0, bytes.size() / 2));
        }
        return *injected;
    }
    auto handle = _handles.find(file);
    if (handle == _handles.end()) return FileStatus::Fail(FileError::Failed, "write: bad handle");
    handle->second->bytes.append(bytes);
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::Sync(int file) {
    if (auto injected = BeginStep(engine::Log::Format("fsync {}", file))) return *injected;
    auto handle = _handles.find(file);
    if (handle == _handles.end()) return FileStatus::Fail(FileError::Failed, "fsync: bad handle");
    // Makes the content durable but not the name: a newly created file also needs SyncDirectory to
    // outlast a default PowerCut.
    handle->second->durableBytes = handle->second->bytes;
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::Close(int file) {
    // Like POSIX close, the handle is released even when the call fails.
    std::shared_ptr<Inode> released = _handles[file];
    // For an unknown handle the lookup above inserted a null entry; this erase removes it again,
    // and the null pointer is reported below.
    _handles.erase(file);
    if (auto injected = BeginStep(engine::Log::Format("close {}", file))) return *injected;
    if (!released) return FileStatus::Fail(FileError::Failed, "close: bad handle");
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (auto injected = BeginStep("rename " + from.string() + " " + to.string())) return *injected;
    std::filesystem::path source = Normal(from);
    std::filesystem::path target = Normal(to);
    if (!IsFile(source)) return Error(FileError::NotFound, "rename: no file", source);
    if (FileStatus parent = CheckParent(target); !parent) return parent;
    if (IsFolder(target)) return Error(FileError::Failed, "rename: a folder is in the way:", target);
    // An existing target file is replaced in a single change, so a power cut leaves either the old
    // file or the new one under that name. Renaming a file to itself queues nothing.
    if (source != target) Change({NameChange::Kind::Move, source, target, nullptr});
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (auto injected = BeginStep("link " + from.string() + " " + to.string())) return *injected;
    std::filesystem::path source = Normal(from);
    std::filesystem::path target = Normal(to);
    if (!IsFile(source)) return Error(FileError::NotFound, "link: no file", source);
    if (FileStatus parent = CheckParent(target); !parent) return parent;
    if (_names.contains(target)) return Error(FileError::AlreadyExists, "link: name taken:", target);
    // Both names now share one inode, so a write or sync through a handle shows under each. IsFile
    // has confirmed the source, so this lookup adds no entry.
    Change({NameChange::Kind::Add, target, {}, _names[source]});
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::Remove(const std::filesystem::path& path) {
    if (auto injected = BeginStep("remove " + path.string())) return *injected;
    std::filesystem::path name = Normal(path);
    if (IsFolder(name)) return Error(FileError::Failed, "remove: is a folder:", name);
    if (!IsFile(name)) return Error(FileError::NotFound, "remove: no file", name);
    // Only the name goes. Until a folder sync the durable table still has a durable file's name,
    // and a default PowerCut brings it back.
    Change({NameChange::Kind::Remove, name, {}, nullptr});
    return FileStatus::Ok();
}

FileStatus SimulatedFileSystem::SyncDirectory(const std::filesystem::path& folder) {
    if (auto injected = BeginStep("fsync folder " + folder.string())) return *injected;
    if (!IsFolder(Normal(folder))) return Error(FileError::NotFound, "fsync folder: no folder", folder);
    // Order matters in the replay: a Move looks up the name that an earlier Add may have created.
    for (const NameChange& change : _pending) Apply(_durableNames, change);
    _pending.clear();
    return FileStatus::Ok();
}

// Nullopt tells the caller to go on; a status is to be returned as the result. Calls made after
// the power is lost are neither counted nor traced, but the step that loses it is both. A stop
// wins over a failure set for the same step.
std::optional<FileStatus> SimulatedFileSystem::BeginStep(std::string description) {
    if (_powerLost) return FileStatus::Fail(FileError::Failed, "power lost: " + description);
    ++_steps;
    _trace.push_back(description);
    if (_steps == _stopStep) {
        _powerLost = true;
        return FileStatus::Fail(FileError::Failed, "power lost: " + description);
    }
    // Equality makes the failure happen once, and later steps work again. The errno value appears
    // only in the message; the error kind is Failed whatever it is.
    if (_steps == _failStep) {
        return FileStatus::Fail(FileError::Failed, engine::Log::Format("injected failure ({}): {}",
                                                                       std::strerror(_failError), description));
    }
    return std::nullopt;
}

void SimulatedFileSystem::Change(NameChange change) {
    // Applied before it is queued, because the push moves the change away.
    Apply(_names, change);
    _pending.push_back(std::move(change));
}

void SimulatedFileSystem::Apply(Names& names, const NameChange& change) {
    switch (change.kind) {
        case NameChange::Kind::Add: names[change.path] = change.inode; break;
        case NameChange::Kind::Remove: names.erase(change.path); break;
        case NameChange::Kind::Move: {
            // The pointer is copied out before the erase, which would otherwise drop the table's
            // hold on the inode.
            std::shared_ptr<Inode> inode = names[change.path];
            names.erase(change.path);
            names[change.to] = inode;
            break;
        }
    }
}

// Expects a path already passed through Normal. A missing name is neither a folder nor a file.
bool SimulatedFileSystem::IsFolder(const std::filesystem::path& path) const {
    auto found = _names.find(path);
    return found != _names.end() && !found->second;
}

bool SimulatedFileSystem::IsFile(const std::filesystem::path& path) const {
    auto found = _names.find(path);
    return found != _names.end() && found->second;
}

FileStatus SimulatedFileSystem::CheckParent(const std::filesystem::path& path) const {
    if (IsFolder(path.parent_path())) return FileStatus::Ok();
    return Error(FileError::NotFound, "no folder", path.parent_path());
}

}  // namespace platform
