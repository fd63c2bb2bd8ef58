/*
 * Checks how the data folder's path is chosen and how the folder is opened. Resolve takes the
 * option and both variables as arguments, so the choosing tests need not change the environment,
 * while the opening tests work on the real disk below a temporary folder.
 */
#include "platform/DataFolder.h"

#include <gtest/gtest.h>

#include "LogRecorder.h"
#include "TempFolder.h"
#include "platform/PosixFileSystem.h"

namespace platform {
namespace {

struct ResolveCase {
    const char* dataDir;
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

// An empty and a null XDG_DATA_HOME both count as unset, and a relative one is passed over. The
// chosen data folder is used as it is, but normalised: "/saves/./a/../" becomes "/saves", without
// a trailing slash. With nothing to go by, the result is an empty path.
const ResolveCase kResolveCases[] = {
    {"/saves", "/xdg", "/home/p", "/saves"},
    {"/saves/./a/../", "/xdg", "/home/p", "/saves"},
    {"", "/xdg", "/home/p", "/xdg/zentrik"},
    {"", "", "/home/p", "/home/p/.local/share/zentrik"},
    {"", nullptr, "/home/p", "/home/p/.local/share/zentrik"},
    {"", "relative/xdg", "/home/p", "/home/p/.local/share/zentrik"},
    {"", nullptr, nullptr, ""},
};

TEST(DataFolder, ResolvesDataDirThenXdgDataHomeThenHome) {
    for (const ResolveCase& c : kResolveCases) {
        EXPECT_EQ(DataFolder::Resolve(c.dataDir, c.xdgDataHome, c.home), c.expected)
            << "--data-dir '" << c.dataDir << "', XDG_DATA_HOME "
            << (c.xdgDataHome ? c.xdgDataHome : "unset");
    }
}

TEST(DataFolder, ARelativeDataDirIsMadeAbsolute) {
    EXPECT_EQ(DataFolder::Resolve("saves", nullptr, nullptr), std::filesystem::current_path() / "saves");
}

TEST(DataFolder, OpenCreatesTheFolderAndNamesFilesInIt) {
    TempFolder temp;
    std::filesystem::path wanted = temp / "a" / "b";
    std::optional<DataFolder> folder = DataFolder::Open(PosixFileSystem::Instance(), wanted.string());
    ASSERT_TRUE(folder);
    EXPECT_TRUE(std::filesystem::is_directory(wanted));
    EXPECT_EQ(folder->Path(), wanted);
    EXPECT_EQ(folder->File("prefs.json"), wanted / "prefs.json");
    // Opening a folder that already exists must succeed too.
    EXPECT_TRUE(DataFolder::Open(PosixFileSystem::Instance(), wanted.string()));
}

TEST(DataFolder, OpenReportsAFolderThatCannotBeCreated) {
    TempFolder temp;
    // A regular file stands where a parent folder is needed, so "data" cannot be created below it.
    TempFolder::Write(temp / "file", "");
    LogRecorder log;
    EXPECT_FALSE(DataFolder::Open(PosixFileSystem::Instance(), (temp / "file" / "data").string()));
    EXPECT_EQ(log.Errors("Cannot create the data folder"), 1);
}

}  // namespace
}  // namespace platform
