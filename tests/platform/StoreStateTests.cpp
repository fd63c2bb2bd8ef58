/*
 * Checks that the two stores of a folder are read into one JSON object, preferences under "prefs"
 * and the save file under "save", and that reading changes nothing. The first test fills a real
 * folder through the stores themselves; the others use a simulated file system, whose trace tells
 * what was done to it.
 */
#include "platform/StoreState.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogRecorder.h"
#include "TempFolder.h"
#include "platform/PosixFileSystem.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveFile.h"
#include "platform/SimulatedFileSystem.h"

namespace platform {
namespace {

using ::testing::Each;
using ::testing::StartsWith;

TEST(StoreState, ReadsBothStoresAsOneObject) {
    TempFolder folder;
    PreferenceStore prefs(PosixFileSystem::Instance(), folder / "prefs.json");
    prefs.SetString("Money", "120");
    prefs.SetInt("DepthUpgrade", 3);
    ASSERT_TRUE(prefs.Save());
    SaveFile save(PosixFileSystem::Instance(), folder / "LocalSave.json");
    save.Save("gameCount", 4);
    save.Save("SyncHashSet", std::vector<std::string>{"a"});
    ASSERT_TRUE(save.Sync());

    EXPECT_EQ(ReadStoreState(PosixFileSystem::Instance(), folder.Path()), nlohmann::json::parse(R"({
        "prefs": {"DepthUpgrade": 3, "Money": "120"},
        "save": {"SyncHashSet": ["a"], "gameCount": 4}
    })"));
}

TEST(StoreState, ChangesNothingEvenWhenFilesAreDamaged) {
    SimulatedFileSystem fs;
    fs.Put("/data/prefs.json", "{broken");
    fs.Put("/data/prefs.json.bak", R"({"Money": "7"})");
    fs.Put("/data/LocalSave.json", "[]");
    LogRecorder log;
    nlohmann::json state = ReadStoreState(fs, "/data");
    // The damaged preferences fall back to their .bak copy, which gives the 7. The save file holds
    // an array instead of an object and has no copy, so it reads as empty.
    EXPECT_EQ(state, nlohmann::json::parse(R"({"prefs": {"Money": "7"}, "save": {}})"));
    // A repair would add a step of another kind, such as a write or a rename.
    EXPECT_THAT(fs.Trace(), Each(StartsWith("read ")));
    EXPECT_EQ(log.Errors("left as it is (read-only)"), 2);
}

TEST(StoreState, AMissingFolderReadsAsEmptyStores) {
    SimulatedFileSystem fs;
    EXPECT_EQ(ReadStoreState(fs, "/nowhere"), nlohmann::json::parse(R"({"prefs": {}, "save": {}})"));
    EXPECT_THAT(fs.List("/"), ::testing::IsEmpty());
}

}  // namespace
}  // namespace platform
