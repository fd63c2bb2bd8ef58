/*
 * Carries out the file operations with POSIX calls and turns each failure into a FileStatus
 * holding a kind and a readable message. Read opens, checks, reads and closes in one call; writing
 * is split into steps, where Create hands out a descriptor that the caller passes to Write and
 * Sync and finally gives up with Close. The only state is whether the two sync calls reach the
 * disk.
 */
#include "platform/PosixFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/runtime/Log.h"

namespace platform {
namespace {

// Callers can tell apart a missing file and a name already taken; other errno values share Failed,
// with the detail in the message.
FileError ErrorKind(int error) {
    if (error == ENOENT) return FileError::NotFound;
    if (error == EEXIST) return FileError::AlreadyExists;
    return FileError::Failed;
}

// Reads errno first, before formatting can change it; `joiner` and `other` name a second path ("rename a to
// b").
FileStatus Failure(std::string_view operation, const std::filesystem::path& path,
                   std::string_view joiner = {}, const std::filesystem::path& other = {}) {
    int error = errno;
    std::string second =
        joiner.empty() ? std::string() : engine::Log::Format(" {} {}", joiner, other.string());
    return FileStatus::Fail(ErrorKind(error), engine::Log::Format("{} {}{}: {}", operation, path.string(),
                                                                  second, std::strerror(error)));
}

// For Write, Sync and Close, which know a descriptor but no path. errno is again saved before
// formatting.
FileStatus Failure(std::string_view operation, int file) {
    int error = errno;
    return FileStatus::Fail(ErrorKind(error), engine::Log::Format("{} (descriptor {}): {}", operation, file,
                                                                  std::strerror(error)));
}

FileStatus NotRegular(const std::filesystem::path& path, std::string_view what) {
    return FileStatus::Fail(FileError::Failed,
                            engine::Log::Format("read {}: {}, not a regular file", path.string(), what));
}

FileStatus TooLarge(const std::filesystem::path& path, std::size_t maxBytes) {
    return FileStatus::Fail(FileError::TooLarge,
                            engine::Log::Format("read {}: larger than {} bytes", path.string(), maxBytes));
}

// The type is checked on the open descriptor, so the name cannot be swapped between check and read.
FileStatus CheckRegular(int file, const std::filesystem::path& path, std::size_t maxBytes) {
    struct stat info {};
    if (::fstat(file, &info) != 0) return Failure("stat", path);
    if (S_ISDIR(info.st_mode)) return NotRegular(path, "a folder");
    if (!S_ISREG(info.st_mode)) return NotRegular(path, "a FIFO, socket or device");
    // Refuses an oversized file before reading any of it. The file may still grow afterwards, so
    // Read counts the bytes as well.
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) return TooLarge(path, maxBytes);
    return FileStatus::Ok();
}

}  // namespace

PosixFileSystem& PosixFileSystem::Instance() {
    static PosixFileSystem instance;
    return instance;
}

PosixFileSystem& PosixFileSystem::WithoutSyncs() {
    // Passes false for _syncs, so this instance is separate from the one Instance returns.
    static PosixFileSystem instance(false);
    return instance;
}

FileStatus PosixFileSystem::Read(const std::filesystem::path& path, std::string& bytes,
                                 std::size_t maxBytes) {
    // Earlier content is dropped at once, so a failed open leaves the string empty too.
    bytes.clear();
    // Non-blocking, so a FIFO in the file's place cannot hang the open; no link is followed.
    int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
    // O_NOFOLLOW makes open fail with ELOOP when the last part of the path is a link; this gives
    // it a clearer message than the errno text.
    if (file < 0 && errno == ELOOP) return NotRegular(path, "a symbolic link");
    if (file < 0) return Failure("open", path);
    FileStatus status = CheckRegular(file, path, maxBytes);
    char buffer[16384];
    // Skipped when CheckRegular refused the file, so that case still reaches the close below.
    while (status) {
        ssize_t count = ::read(file, buffer, sizeof buffer);
        if (count == 0) break;
        // A signal interrupted the call before any data arrived; try again.
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            status = Failure("read", path);
        } else if (bytes.size() + static_cast<size_t>(count) > maxBytes) {
            // The limit itself is allowed: with maxBytes 20000, a chunk of 16384 and one of 3616
            // fit, and one more byte ends the loop with TooLarge.
            status = TooLarge(path, maxBytes);
        } else {
            bytes.append(buffer, static_cast<size_t>(count));
        }
    }
    ::close(file);
    // Callers get the whole file or nothing, not the part read before an error.
    if (!status) bytes.clear();
    return status;
}

FileStatus PosixFileSystem::CreateDirectories(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists counts as success. is_directory may set the error itself, which
    // is why the reason is chosen afterwards.
    if (!error && std::filesystem::is_directory(folder, error)) return FileStatus::Ok();
    std::string reason = error ? error.message() : "exists and is not a folder";
    return FileStatus::Fail(FileError::Failed,
                            engine::Log::Format("create folder {}: {}", folder.string(), reason));
}

FileStatus PosixFileSystem::Create(const std::filesystem::path& path, int& file) {
    // O_EXCL makes an existing name fail with EEXIST, reported as AlreadyExists, instead of
    // opening that file. The process's umask may narrow the 0644 permissions. On failure the
    // caller's descriptor is negative.
    file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file < 0) return Failure("create", path);
    return FileStatus::Ok();
}

FileStatus PosixFileSystem::Write(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        // write may take fewer bytes than asked: if 4 of 10 are accepted, the loop goes on with
        // the other 6. Empty input makes no call.
        ssize_t count = ::write(file, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Failure("write", file);
        bytes.remove_prefix(static_cast<size_t>(count));
    }
    return FileStatus::Ok();
}

FileStatus PosixFileSystem::Sync(int file) {
    // Succeeds without touching the descriptor when syncs are off.
    if (!_syncs) return FileStatus::Ok();
    if (::fsync(file) != 0) return Failure("fsync", file);
    return FileStatus::Ok();
}

FileStatus PosixFileSystem::Close(int file) {
    // The descriptor is gone even when close reports an error, so it is never retried.
    if (::close(file) != 0) return Failure("close", file);
    return FileStatus::Ok();
}

FileStatus PosixFileSystem::Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // An existing file at the target is replaced in one step, so readers see the old file or the
    // new one.
    if (::rename(from.c_str(), to.c_str()) != 0) return Failure("rename", from, "to", to);
    return FileStatus::Ok();
}

FileStatus PosixFileSystem::Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Unlike rename, link fails when the target name exists, and the source name stays in place.
    if (::link(from.c_str(), to.c_str()) != 0) return Failure("link", from, "as", to);
    return FileStatus::Ok();
}

FileStatus PosixFileSystem::Remove(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) return Failure("remove", path);
    return FileStatus::Ok();
}

FileStatus PosixFileSystem::SyncDirectory(const std::filesystem::path& folder) {
    if (!_syncs) return FileStatus::Ok();
    // Syncing a folder makes changes to its entries, such as a new or renamed file, last through a
    // power cut; syncing the file alone need not. A read-only descriptor is enough.
    int file = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (file < 0) return Failure("open folder", folder);
    // Failure reads errno here, before the close below can change it.
    FileStatus status = ::fsync(file) == 0 ? FileStatus::Ok() : Failure("fsync folder", folder);
    ::close(file);
    return status;
}

}  // namespace platform
