/*
 * Checks typed preferences kept in memory and written to a JSON file by Save. Most tests use a
 * simulated disk, which can lose power or fail at a chosen step, and open a second store on the
 * same path to see what really reached the file. The damaged files are each loaded twice, once
 * with a backup beside them and once without. PlayerPrefs is a static front that forwards to
 * whichever store is bound.
 */
#include "platform/PreferenceStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LogRecorder.h"
#include "TempFolder.h"
#include "platform/PlayerPrefs.h"
#include "platform/PosixFileSystem.h"
#include "platform/SimulatedFileSystem.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const std::filesystem::path kPrefs = "/data/prefs.json";

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Gives the simulated disk a /data folder while prefs.json is still absent.
    PreferenceStoreTest() { fs.Put("/data/.keep", ""); }
    // Each call loads the file anew, so the store it returns knows only what has been saved.
    PreferenceStore Open() { return PreferenceStore(fs, kPrefs); }

    SimulatedFileSystem fs;
};

TEST_F(PreferenceStoreTest, EachKeyReadsOnlyAsItsOwnType) {
    PreferenceStore prefs = Open();
    prefs.SetInt("int", 7);
    prefs.SetFloat("float", 2.5f);
    prefs.SetString("string", "12");
    prefs.SetFloat("whole float", 3.0f);

    EXPECT_EQ(prefs.GetInt("int", -1), 7);
    // Types are not converted even where no precision would be lost: the int 7 does not read as a
    // float.
    EXPECT_EQ(prefs.GetFloat("int", -1), -1);
    EXPECT_EQ(prefs.GetString("int", "none"), "none");

    EXPECT_EQ(prefs.GetInt("float", -1), -1);
    EXPECT_EQ(prefs.GetFloat("float", -1), 2.5f);
    EXPECT_EQ(prefs.GetString("float", "none"), "none");

    // Text that looks like a number is still text: a numeric read gives the default.
    EXPECT_EQ(prefs.GetInt("string", -1), -1);
    EXPECT_EQ(prefs.GetFloat("string", -1), -1);
    EXPECT_EQ(prefs.GetString("string", "none"), "12");

    // A float without a fraction is still a float, so 3.0 does not read as an int.
    EXPECT_EQ(prefs.GetInt("whole float", -1), -1);
    EXPECT_EQ(prefs.GetInt("absent"), 0);
    EXPECT_EQ(prefs.GetString("absent"), "");

    // Setting a key again replaces its type along with its value.
    prefs.SetString("int", "now text");
    EXPECT_EQ(prefs.GetInt("int", -1), -1);
    EXPECT_EQ(prefs.GetString("int"), "now text");
}

TEST_F(PreferenceStoreTest, SavedValuesComeBackExactlyWithTheirTypes) {
    {
        PreferenceStore prefs = Open();
        // Kept as text, the amount can go far beyond the int range; this one is the largest signed
        // 64-bit number.
        prefs.SetString("Money", "9223372036854775807");
        // The lowest int is written as a subtraction because 2147483648 by itself does not fit an
        // int.
        prefs.SetInt("DepthUpgrade", -2147483647 - 1);
        prefs.SetFloat("tenth", 0.1f);
        prefs.SetFloat("whole", 3.0f);
        // This is the smallest positive float, which would become zero if digits were lost on the
        // way to the file.
        prefs.SetFloat("tiny", 1.4e-45f);
        prefs.SetString("name", "Zoë \"quoted\"\n");
        prefs.SetInt("gone", 1);
        prefs.DeleteKey("gone");
        ASSERT_TRUE(prefs.Save());
    }
    // Once Save has returned true, the values have to survive a loss of power.
    fs.PowerCut();
    PreferenceStore prefs = Open();
    EXPECT_EQ(prefs.Loaded(), LoadResult::File);
    EXPECT_EQ(prefs.GetString("Money"), "9223372036854775807");
    EXPECT_EQ(prefs.GetInt("DepthUpgrade"), -2147483647 - 1);
    EXPECT_EQ(prefs.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(prefs.GetFloat("whole"), 3.0f);
    // The file has to keep 3.0 apart from 3, or the type would change on loading.
    EXPECT_EQ(prefs.GetInt("whole", -1), -1);
    EXPECT_EQ(prefs.GetFloat("tiny"), 1.4e-45f);
    EXPECT_EQ(prefs.GetString("name"), "Zoë \"quoted\"\n");
    EXPECT_FALSE(prefs.HasKey("gone"));
    // Floats are written with the fewest digits that restore them. Widened to double first, 0.1f
    // would appear as 0.10000000149011612.
    EXPECT_THAT(*fs.Peek(kPrefs), HasSubstr("\"tenth\": 0.1,"));
}

TEST_F(PreferenceStoreTest, DeleteAllEmptiesTheFileToo) {
    PreferenceStore prefs = Open();
    prefs.SetInt("a", 1);
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteAll();
    EXPECT_FALSE(prefs.HasKey("a"));
    // DeleteAll changes only the values in memory, and this second Save is what empties the file.
    ASSERT_TRUE(prefs.Save());
    EXPECT_TRUE(Open().Values().empty());
}

TEST_F(PreferenceStoreTest, SaveWritesOnlyWhenSomethingChanged) {
    PreferenceStore prefs = Open();
    // The step count stands for work done on the disk, so an equal count after Save means that the
    // disk was not touched.
    int afterLoad = fs.Steps();
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(fs.Steps(), afterLoad);
    prefs.SetInt("a", 1);
    EXPECT_TRUE(prefs.Save());
    int afterFirst = fs.Steps();
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(fs.Steps(), afterFirst);
}

TEST_F(PreferenceStoreTest, AFailedSaveIsReportedAndTheNextSaveWritesAgain) {
    PreferenceStore prefs = Open();
    prefs.SetString("Money", "10");
    LogRecorder log;
    fs.FailAt(3);
    EXPECT_FALSE(prefs.Save());
    EXPECT_EQ(log.Errors("Could not save /data/prefs.json"), 1);
    // A save that fails partway must not leave a partial prefs.json behind.
    EXPECT_EQ(fs.Peek(kPrefs), std::nullopt);
    // The change must still count as unsaved after the failure. Otherwise this call would return
    // true without writing, and the store opened next would find no "Money".
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(Open().GetString("Money"), "10");
}

TEST_F(PreferenceStoreTest, RefusesNumbersJsonCannotHold) {
    PreferenceStore prefs = Open();
    LogRecorder log;
    prefs.SetFloat("volume", 0.5f);
    prefs.SetFloat("volume", std::nanf(""));
    prefs.SetFloat("volume", INFINITY);
    // A refused number leaves the earlier value in place instead of clearing the key.
    EXPECT_EQ(prefs.GetFloat("volume"), 0.5f);
    EXPECT_EQ(log.Errors("Preference \"volume\" not set"), 2);
}

// The problem is a piece of the expected log message, and the name becomes part of the test's
// name.
struct MalformedCase {
    const char* name;
    const char* bytes;
    const char* problem;
};

// One bad entry condemns the whole file, as "nested" shows with its good "ok" key. The limits fail
// at different points: 1e400 is too large even for a double and stops the parser, while 1e39
// parses but exceeds the float range, and 2147483648 is one more than the largest int. The
// truncated text has 13 characters, so its error is at column 14.
const MalformedCase kMalformed[] = {
    {"empty", "", "unexpected end of input"},
    {"truncated", "{\"Money\": \"12", "line 1, column 14: syntax error while parsing value - invalid string"},
    {"not utf8", "{\"Money\": \"\xff\"}", "ill-formed UTF-8"},
    {"huge number", "{\"a\": 1e400}", "number overflow"},
    {"list", "[1, 2]", "holds a list, not an object of preferences"},
    {"boolean", "{\"a\": true}", "key \"a\" holds a boolean"},
    {"null", "{\"a\": null}", "key \"a\" holds null"},
    {"nested", "{\"ok\": 1, \"a\": {\"b\": 1}}", "key \"a\" holds an object"},
    {"big int", "{\"a\": 2147483648}", "key \"a\" holds 2147483648, outside the int range"},
    {"big float", "{\"a\": 1e39}", "outside the float range"},
};

class PreferenceStoreMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(PreferenceStoreMalformed, IsLoggedKeptAsideAndReplacedByTheBackup) {
    SimulatedFileSystem fs;
    fs.Put(kPrefs, GetParam().bytes);
    fs.Put("/data/prefs.json.bak", "{\"Money\": \"5\"}");
    LogRecorder log;
    PreferenceStore prefs(fs, kPrefs);
    EXPECT_EQ(log.Errors(GetParam().problem), 1);
    EXPECT_EQ(log.Errors("Cannot load /data/prefs.json"), 1);
    EXPECT_EQ(prefs.Loaded(), LoadResult::Backup);
    EXPECT_EQ(prefs.GetString("Money"), "5");
    // The damaged bytes are kept unchanged under a numbered name, so they can still be examined
    // after prefs.json is replaced.
    EXPECT_EQ(fs.Peek("/data/prefs.json.damaged-1"), GetParam().bytes);
    // The backup's values go back into prefs.json on the next save, unasked.
    EXPECT_TRUE(prefs.Save());
    EXPECT_EQ(PreferenceStore(fs, kPrefs).GetString("Money"), "5");
}

TEST_P(PreferenceStoreMalformed, WithoutABackupStartsEmpty) {
    SimulatedFileSystem fs;
    fs.Put(kPrefs, GetParam().bytes);
    LogRecorder log;
    PreferenceStore prefs(fs, kPrefs);
    EXPECT_EQ(prefs.Loaded(), LoadResult::Lost);
    EXPECT_TRUE(prefs.Values().empty());
    EXPECT_EQ(log.Errors("No good copy"), 1);
    // The damaged file was moved and not copied, and loading alone does not create a new
    // prefs.json.
    EXPECT_THAT(fs.List("/data"), ElementsAre("prefs.json.damaged-1"));
}

INSTANTIATE_TEST_SUITE_P(Files, PreferenceStoreMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "not
                             // utf8" becomes "not_utf8".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(PlayerPrefs, ForwardsToTheBoundStore) {
    SimulatedFileSystem fs;
    fs.Put("/data/.keep", "");
    PreferenceStore store(fs, kPrefs);
    PlayerPrefs::Bind(&store);
    PlayerPrefs::SetString("Money", "120");
    PlayerPrefs::SetInt("DepthUpgrade", 3);
    PlayerPrefs::SetFloat("offline", 1.5f);
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    EXPECT_EQ(PlayerPrefs::GetString("Money", "0"), "120");
    EXPECT_EQ(PlayerPrefs::GetInt("DepthUpgrade", 1), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("offline"), 1.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("gone"));
    EXPECT_TRUE(PlayerPrefs::Save());
    // A separate store reads the file, which shows that Save was forwarded and not just the
    // setters.
    EXPECT_EQ(PreferenceStore(fs, kPrefs).GetInt("DepthUpgrade"), 3);
    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(store.HasKey("Money"));
    // The bound store is a local, so the pointer to it has to be cleared before the test returns.
    PlayerPrefs::Bind(nullptr);
}

TEST(PlayerPrefs, UnboundCallsLogAndGiveDefaults) {
    PlayerPrefs::Bind(nullptr);
    LogRecorder log;
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 4), 4);
    EXPECT_EQ(PlayerPrefs::GetString("a", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_FALSE(PlayerPrefs::Save());
    // Each of the five calls logs once: SetInt, GetInt, GetString, HasKey and Save.
    EXPECT_EQ(log.Errors("no preference store is bound"), 5);
}

TEST(PreferenceStore, WorksOnTheRealDisk) {
    TempFolder folder;
    {
        PreferenceStore prefs(PosixFileSystem::Instance(), folder / "prefs.json");
        prefs.SetString("Money", "42");
        ASSERT_TRUE(prefs.Save());
    }
    // The exact text is checked: an indent of two spaces and a line break at the end.
    EXPECT_EQ(TempFolder::Read(folder / "prefs.json"), "{\n  \"Money\": \"42\"\n}\n");
    EXPECT_EQ(PreferenceStore(PosixFileSystem::Instance(), folder / "prefs.json").GetString("Money"), "42");
}

}  // namespace
}  // namespace platform
