/*
 * Checks a file system for tests that can lose power or fail a chosen step. The tests build a
 * small tree through the file calls or with Put, then cut the power, arm a fault or make a call
 * that must be refused, and read the outcome with Peek and List. Bytes and names become durable
 * separately, through Sync and SyncDirectory, and the first two tests keep these apart.
 */
#include "platform/SimulatedFileSystem.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes `bytes` to `path` as a new file, syncing its bytes when `sync` is set.
void WriteFile(SimulatedFileSystem& fs, const std::string& path, std::string_view bytes, bool sync) {
    int file = -1;
    // ASSERT_TRUE returns only from this helper, so after a failure here the calling test still
    // runs on, already marked as failed.
    ASSERT_TRUE(fs.Create(path, file));
    ASSERT_TRUE(fs.Write(file, bytes));
    if (sync) {
        ASSERT_TRUE(fs.Sync(file));
    }
    ASSERT_TRUE(fs.Close(file));
}

TEST(SimulatedFileSystem, PowerCutKeepsOnlySyncedBytesUnderSyncedNames) {
    SimulatedFileSystem fs;
    ASSERT_TRUE(fs.CreateDirectories("/d"));
    WriteFile(fs, "/d/synced", "kept", true);
    WriteFile(fs, "/d/unsynced", "lost", false);
    ASSERT_TRUE(fs.SyncDirectory("/d"));
    // Created after the folder was synced, so the cut drops the name although the bytes are
    // durable.
    WriteFile(fs, "/d/unnamed", "bytes synced, name not", true);
    ASSERT_TRUE(fs.Rename("/d/synced", "/d/moved"));

    fs.PowerCut();

    EXPECT_EQ(fs.Peek("/d/synced"), "kept");
    // The name was synced but the bytes were not, so the file survives empty.
    EXPECT_EQ(fs.Peek("/d/unsynced"), "");
    EXPECT_THAT(fs.List("/d"), ElementsAre("synced", "unsynced"));
}

TEST(SimulatedFileSystem, PowerCutCanKeepAPrefixOfTheNameChanges) {
    SimulatedFileSystem fs;
    fs.Put("/d/a", "A");
    ASSERT_TRUE(fs.Link("/d/a", "/d/b"));
    ASSERT_TRUE(fs.Remove("/d/a"));
    ASSERT_EQ(fs.PendingNameChanges(), 2u);

    // Keeps the first pending change, the link to b, and undoes the second, the removal of a, so
    // both names exist.
    fs.PowerCut(1);

    EXPECT_THAT(fs.List("/d"), ElementsAre("a", "b"));
    EXPECT_EQ(fs.Peek("/d/b"), "A");
    EXPECT_EQ(fs.PendingNameChanges(), 0u);
}

TEST(SimulatedFileSystem, NamesAreNeverReplacedByLinkOrCreateAndMissingNamesAreReported) {
    SimulatedFileSystem fs;
    fs.Put("/d/a", "A");
    fs.Put("/d/b", "B");
    EXPECT_EQ(fs.Link("/d/a", "/d/b").error, FileError::AlreadyExists);
    EXPECT_EQ(fs.Peek("/d/b"), "B");
    std::string bytes;
    EXPECT_EQ(fs.Read("/d/none", bytes, 100).error, FileError::NotFound);
    EXPECT_EQ(fs.Remove("/d/none").error, FileError::NotFound);
    EXPECT_EQ(fs.Rename("/d/none", "/d/a").error, FileError::NotFound);
    // The last argument limits the size: one byte is already more than 0.
    EXPECT_EQ(fs.Read("/d/a", bytes, 0).error, FileError::TooLarge);
    int file = -1;
    EXPECT_EQ(fs.Create("/nowhere/x", file).error, FileError::NotFound);
    EXPECT_EQ(fs.Create("/d/a", file).error, FileError::AlreadyExists);
    EXPECT_EQ(fs.Peek("/d/a"), "A");
}

TEST(SimulatedFileSystem, FailAtFailsOneStepAndStopAtEveryStepFromThereOn) {
    SimulatedFileSystem fs;
    fs.Put("/d/a", "A");
    // Steps count from this call: the read is step 1, the first rename is step 2 and fails, and
    // the next rename works again.
    fs.FailAt(2);
    std::string bytes;
    EXPECT_TRUE(fs.Read("/d/a", bytes, 100));
    EXPECT_FALSE(fs.Rename("/d/a", "/d/b"));
    EXPECT_TRUE(fs.Rename("/d/a", "/d/c"));

    fs.StopAt(1);
    EXPECT_FALSE(fs.Rename("/d/c", "/d/d"));
    EXPECT_FALSE(fs.Read("/d/c", bytes, 100));
    EXPECT_THAT(fs.List("/d"), ElementsAre("c"));
    fs.PowerCut();
    // Neither rename was synced, so the file is back under its first name. The cut also ends the
    // stop, since the read below succeeds.
    EXPECT_THAT(fs.List("/d"), ElementsAre("a"));
    EXPECT_TRUE(fs.Read("/d/a", bytes, 100));
}

TEST(SimulatedFileSystem, AFailingWriteKeepsHalfItsBytes) {
    SimulatedFileSystem fs;
    ASSERT_TRUE(fs.CreateDirectories("/d"));
    int file = -1;
    ASSERT_TRUE(fs.Create("/d/a", file));
    // The count starts after Create, so the write is step 1. Of the four bytes "abcd" the first
    // two stay.
    fs.FailAt(1);
    EXPECT_FALSE(fs.Write(file, "abcd"));
    EXPECT_TRUE(fs.Close(file));
    EXPECT_EQ(fs.Peek("/d/a"), "ab");
    EXPECT_THAT(fs.List("/none"), IsEmpty());
}

}  // namespace
}  // namespace platform
