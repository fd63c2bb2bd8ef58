/*
 * Gives a test its own directory for as long as the object lives: the constructor creates it under
 * the system's temporary directory and the destructor deletes it. The static Write and Read move
 * whole files as raw bytes and take full paths, which operator/ builds.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>

// A fresh folder on the real disk, removed with everything in it at the end of the test.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zentrik-platform-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
        // real path.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
        _path = pattern;
    }
    ~TempFolder() {
        // With an error code remove_all reports file errors instead of throwing them out of the
        // destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    // A copy would delete the same folder a second time, perhaps while the other object still uses
    // it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::optional<std::string> Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // Tells a file that cannot be opened from an empty one, which gives an empty string.
        if (!in) return std::nullopt;
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path _path;
};
