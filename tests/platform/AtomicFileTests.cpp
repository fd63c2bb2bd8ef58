/*
 * Checks that a save file is replaced as a whole or not at all, and that loading falls back to the
 * backup without destroying what it could not use. Most tests run on a simulated disk that counts
 * its steps and can fail one, stop at one or lose power, so a save can be broken at each step in
 * turn; the rest repeat the main paths on the real disk. An AtomicFile is loaded before it is
 * saved, because what the load found decides whether and how the save may touch the existing file.
 */
#include "platform/AtomicFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <memory>

#include "LogRecorder.h"
#include "TempFolder.h"
#include "platform/PosixFileSystem.h"
#include "platform/SimulatedFileSystem.h"

namespace platform {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Eq;

// The tests spell out the neighbours of this path as literals, such as /data/save.txt.bak, so they
// have to change along with it.
const std::filesystem::path kPath = "/data/save.txt";

// A good copy is "good:<payload>"; anything else is damaged.
struct Loaded {
    LoadResult result;
    std::string payload;
};

// The callback decides whether a copy is good. It sets the payload only when it accepts one, so an
// empty payload means that nothing was accepted: "good:two" gives "two", while "garbage" is
// refused and leaves it empty.
Loaded LoadFrom(AtomicFile& file) {
    std::string payload;
    LoadResult result = file.Load([&](std::string_view bytes, std::string& problem) {
        if (!bytes.starts_with("good:")) {
            problem = "no good: prefix";
            return false;
        }
        payload = bytes.substr(5);
        return true;
    });
    return {result, payload};
}

// Loads through a new AtomicFile, as a restarted program would, so nothing an earlier object
// remembers can influence the result.
Loaded LoadFrom(FileSystem& fs, const std::filesystem::path& path = kPath,
                FileAccess access = FileAccess::ReadWrite) {
    AtomicFile file(fs, path, access);
    return LoadFrom(file);
}

std::string Good(std::string_view payload) { return "good:" + std::string(payload); }

// The files on disk before the save that is interrupted.
struct Scenario {
    const char* name;
    // Payloads in the order they are saved: the last one ends up in the file and the one before it
    // in the backup.
    std::vector<std::string> earlierSaves;
    bool staleTemporaries;
};

const Scenario kScenarios[] = {
    {"first save", {}, false},
    {"replacing a save", {"one"}, false},
    {"replacing a save with a backup", {"one", "two"}, false},
    {"after a crash left temporaries", {"one", "two"}, true},
};

// Builds the same disk by the same operations on each call, which is what lets a step number
// counted on one copy be used on another.
std::unique_ptr<SimulatedFileSystem> Prepare(const Scenario& scenario) {
    auto fs = std::make_unique<SimulatedFileSystem>();
    EXPECT_TRUE(fs->CreateDirectories(kPath.parent_path()));
    EXPECT_TRUE(fs->SyncDirectory(kPath.parent_path()));
    for (const std::string& payload : scenario.earlierSaves) {
        AtomicFile file(*fs, kPath, FileAccess::ReadWrite);
        LoadFrom(file);
        EXPECT_TRUE(file.Save(Good(payload)));
    }
    if (scenario.staleTemporaries) {
        // The first leftover is cut short, but the second would pass the good: check, so a load
        // that wrongly picked it up would return "stale".
        fs->Put("/data/save.txt.tmp", "half a wri");
        fs->Put("/data/save.txt.bak.tmp", Good("stale"));
    }
    return fs;
}

// Empty when there was no earlier save, which matches the empty payload of a Fresh load.
std::string OldPayload(const Scenario& scenario) {
    return scenario.earlierSaves.empty() ? "" : scenario.earlierSaves.back();
}

// Counts the steps of one undisturbed save. Subtracting the earlier count leaves out the steps
// spent on preparing and loading.
int StepsOfACleanSave(const Scenario& scenario) {
    auto fs = Prepare(scenario);
    AtomicFile file(*fs, kPath, FileAccess::ReadWrite);
    LoadFrom(file);
    int before = fs->Steps();
    EXPECT_TRUE(file.Save(Good("new")));
    return fs->Steps() - before;
}

class AtomicFileInterrupted : public ::testing::TestWithParam<Scenario> {};

TEST_P(AtomicFileInterrupted, PowerLossAtAnyStepLeavesTheOldOrTheNewContent) {
    const Scenario& scenario = GetParam();
    int steps = StepsOfACleanSave(scenario);
    for (int step = 1; step <= steps; ++step) {
        // Each reboot may keep any prefix of the name changes that were not yet synced.
        for (size_t kept = 0;; ++kept) {
            auto fs = Prepare(scenario);
            AtomicFile file(*fs, kPath, FileAccess::ReadWrite);
            LoadFrom(file);
            int before = fs->Steps();
            fs->StopAt(step);
            // Even a stop at the very last step must be reported as a failure, because Save may
            // return true only once everything is finished.
            EXPECT_FALSE(file.Save(Good("new")));
            // The trace covers the whole life of the disk and starts at index 0, while steps of
            // the save count from 1. With 10 steps before the save, its step 3 is entry 12.
            SCOPED_TRACE(::testing::Message()
                         << "power lost at step " << step << " (" << fs->Trace()[before + step - 1]
                         << "), keeping " << kept << " name changes");
            // Read before the cut, since the cut settles what becomes of these changes.
            size_t pending = fs->PendingNameChanges();
            fs->PowerCut(kept);

            LogRecorder log;
            Loaded loaded = LoadFrom(*fs);
            EXPECT_THAT(loaded.payload, AnyOf(Eq(OldPayload(scenario)), Eq("new")));
            // An empty payload is possible only where nothing had been saved before. In the other
            // scenarios the main file itself must be good, so neither a fallback to the backup nor
            // a log message is accepted.
            EXPECT_EQ(loaded.result, loaded.payload.empty() ? LoadResult::Fresh : LoadResult::File);
            EXPECT_EQ(log.Count(), 0);
            // Tries each count from 0 up to and including all pending changes: with 2 pending, the
            // rounds keep 0, 1 and 2. With none pending there is still one round.
            if (kept >= pending) break;
        }
    }
}

TEST_P(AtomicFileInterrupted, AReportedSuccessSurvivesPowerLoss) {
    auto fs = Prepare(GetParam());
    AtomicFile file(*fs, kPath, FileAccess::ReadWrite);
    LoadFrom(file);
    ASSERT_TRUE(file.Save(Good("new")));
    // Nothing touches the disk between the save and the cut, so whatever the new content needs to
    // survive must have been synced before Save returned true.
    fs->PowerCut();
    EXPECT_EQ(LoadFrom(*fs).payload, "new");
}

TEST_P(AtomicFileInterrupted, AFailedStepIsReportedAndTheNextSaveWritesAgain) {
    const Scenario& scenario = GetParam();
    int steps = StepsOfACleanSave(scenario);
    for (int step = 1; step <= steps; ++step) {
        auto fs = Prepare(scenario);
        AtomicFile file(*fs, kPath, FileAccess::ReadWrite);
        LoadFrom(file);
        int before = fs->Steps();
        // Unlike StopAt, this breaks a single step and lets the disk carry on, so the same object
        // can save again further down.
        fs->FailAt(step);
        LogRecorder log;
        EXPECT_FALSE(file.Save(Good("new")));
        SCOPED_TRACE(::testing::Message()
                     << "failed step " << step << " (" << fs->Trace()[before + step - 1] << ")");
        EXPECT_EQ(log.Errors("Could not save /data/save.txt"), 1);
        // Only the final folder sync comes after the rename.
        std::string expected = step < steps ? OldPayload(scenario) : "new";
        // When the last step fails, the new content can already be read although Save returned
        // false. A false result therefore means that the save is not known to last, not that the
        // old content is still there.
        EXPECT_EQ(LoadFrom(*fs).payload, expected);

        // Uses the object whose save has just failed: neither its state nor a leftover temporary
        // may block the next attempt.
        EXPECT_TRUE(file.Save(Good("again")));
        fs->PowerCut();
        EXPECT_EQ(LoadFrom(*fs).payload, "again");
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, AtomicFileInterrupted, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "first save" becomes "first_save".
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST(AtomicFile, KeepsThePreviousGoodCopyAsBackup) {
    SimulatedFileSystem fs;
    AtomicFile file(fs, kPath, FileAccess::ReadWrite);
    ASSERT_TRUE(fs.CreateDirectories("/data"));
    EXPECT_EQ(LoadFrom(file).result, LoadResult::Fresh);
    ASSERT_TRUE(file.Save(Good("one")));
    ASSERT_TRUE(file.Save(Good("two")));
    EXPECT_EQ(fs.Peek(kPath), Good("two"));
    EXPECT_EQ(fs.Peek("/data/save.txt.bak"), Good("one"));
    // The exact list also proves that no temporary is left behind after a successful save.
    EXPECT_THAT(fs.List("/data"), ElementsAre("save.txt", "save.txt.bak"));
}

// What is on disk before loading, and what loading must find and leave.
struct DamageCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files;  // name in /data, content
    LoadResult result;
    std::string payload;
    // Compared with the folder listing as a whole, so the names must be complete and in the order
    // the listing gives them.
    std::vector<std::string> filesAfter;
};

// A backup that gets loaded keeps its own name and is not moved into the place of the main file.
// An empty file counts as damaged, not as missing, so it gives Lost rather than Fresh. Copies set
// aside take the next free number: with 1 and 2 in use, the third becomes damaged-3.
const DamageCase kDamageCases[] = {
    {"damaged file, good backup",
     {{"save.txt", "garbage"}, {"save.txt.bak", Good("old")}},
     LoadResult::Backup,
     "old",
     {"save.txt.bak", "save.txt.damaged-1"}},
    {"missing file, good backup",
     {{"save.txt.bak", Good("old")}},
     LoadResult::Backup,
     "old",
     {"save.txt.bak"}},
    {"damaged file, no backup", {{"save.txt", ""}}, LoadResult::Lost, "", {"save.txt.damaged-1"}},
    {"damaged file and backup",
     {{"save.txt", "x"}, {"save.txt.bak", "y"}},
     LoadResult::Lost,
     "",
     {"save.txt.bak.damaged-1", "save.txt.damaged-1"}},
    {"earlier damaged copies are kept",
     {{"save.txt", "third"}, {"save.txt.damaged-1", "first"}, {"save.txt.damaged-2", "second"}},
     LoadResult::Lost,
     "",
     {"save.txt.damaged-1", "save.txt.damaged-2", "save.txt.damaged-3"}},
};

// Sorted by content and without names, so a renamed file still compares equal, while a lost,
// changed or duplicated one does not.
std::vector<std::string> Contents(const SimulatedFileSystem& fs) {
    std::vector<std::string> contents;
    for (const std::string& name : fs.List("/data")) contents.push_back(*fs.Peek("/data/" + name));
    std::sort(contents.begin(), contents.end());
    return contents;
}

std::vector<std::string> SortedContents(const std::vector<std::pair<std::string, std::string>>& files) {
    std::vector<std::string> contents;
    for (const auto& [name, bytes] : files) contents.push_back(bytes);
    std::sort(contents.begin(), contents.end());
    return contents;
}

class AtomicFileDamaged : public ::testing::TestWithParam<DamageCase> {};

TEST_P(AtomicFileDamaged, FallsBackAndKeepsTheDamagedCopiesAside) {
    const DamageCase& damage = GetParam();
    SimulatedFileSystem fs;
    for (const auto& [name, bytes] : damage.files) fs.Put("/data/" + name, bytes);
    LogRecorder log;
    Loaded loaded = LoadFrom(fs);
    EXPECT_EQ(loaded.result, damage.result);
    EXPECT_EQ(loaded.payload, damage.payload);
    EXPECT_EQ(fs.List("/data"), damage.filesAfter);
    // Damaged copies are only renamed: every byte that was there still is.
    EXPECT_EQ(Contents(fs), SortedContents(damage.files));
    if (damage.result == LoadResult::Lost) {
        EXPECT_EQ(log.Errors("No good copy of /data/save.txt"), 1);
    }
    if (damage.result == LoadResult::Backup) {
        EXPECT_EQ(log.Warnings("Loaded the previous copy"), 1);
    }
}

// Commas have to go as well as spaces, and each is replaced on its own: "damaged file, good
// backup" becomes "damaged_file__good_backup".
INSTANTIATE_TEST_SUITE_P(Cases, AtomicFileDamaged, ::testing::ValuesIn(kDamageCases), [](const auto& info) {
    std::string name = info.param.name;
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
});

TEST(AtomicFile, ADamagedFileThatCannotBeMovedAsideIsNeverOverwritten) {
    SimulatedFileSystem fs;
    fs.Put(kPath, "garbage");
    fs.Put("/data/save.txt.bak", Good("old"));
    AtomicFile file(fs, kPath, FileAccess::ReadWrite);
    LogRecorder log;
    // Step 1 is the read of the main file. The load must get past the failed move and still return
    // the backup.
    fs.FailAt(2);  // the link that would move it aside
    Loaded loaded = LoadFrom(file);
    EXPECT_EQ(loaded.payload, "old");
    EXPECT_EQ(log.Errors("stays in place, never overwritten,"), 1);
    EXPECT_EQ(fs.Peek(kPath), "garbage");

    // Save first tries again to move the damaged file aside. With that step failing too, it must
    // give up before writing over the file.
    fs.FailAt(1);
    EXPECT_FALSE(file.Save(Good("new")));
    EXPECT_EQ(log.Errors("could not be moved aside"), 1);
    EXPECT_EQ(fs.Peek(kPath), "garbage");

    EXPECT_TRUE(file.Save(Good("new")));
    EXPECT_EQ(fs.Peek(kPath), Good("new"));
    EXPECT_EQ(fs.Peek("/data/save.txt.damaged-1"), "garbage");
    // The backup still holds the old payload: the garbage went to its own damaged copy and did not
    // push out the last good one.
    EXPECT_EQ(fs.Peek("/data/save.txt.bak"), Good("old"));
}

TEST(AtomicFile, ReadOnlyAccessOnlyReads) {
    SimulatedFileSystem fs;
    fs.Put(kPath, "garbage");
    fs.Put("/data/save.txt.bak", Good("old"));
    AtomicFile file(fs, kPath, FileAccess::ReadOnly);
    LogRecorder log;
    EXPECT_EQ(LoadFrom(file).payload, "old");
    EXPECT_FALSE(file.Save(Good("new")));
    // The trace is read after the save attempt too, so it shows that the refused save did not
    // touch the disk and that the damaged file was not renamed.
    EXPECT_THAT(fs.Trace(), ElementsAre("read /data/save.txt", "read /data/save.txt.bak"));
    EXPECT_EQ(log.Errors("left as it is (read-only)"), 1);
    EXPECT_EQ(log.Errors("opened read-only"), 1);
}

TEST(AtomicFile, WorksOnTheRealDisk) {
    TempFolder folder;
    std::filesystem::path path = folder / "save.txt";
    AtomicFile file(PosixFileSystem::Instance(), path, FileAccess::ReadWrite);
    EXPECT_EQ(LoadFrom(file).result, LoadResult::Fresh);
    ASSERT_TRUE(file.Save(Good("one")));
    ASSERT_TRUE(file.Save(Good("two")));
    EXPECT_EQ(TempFolder::Read(path), Good("two"));
    EXPECT_EQ(TempFolder::Read(folder / "save.txt.bak"), Good("one"));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.txt.tmp"));

    TempFolder::Write(path, "garbage");
    LogRecorder log;
    // After two saves the backup holds "one", so that is what a load finds once the main file is
    // damaged.
    EXPECT_EQ(LoadFrom(PosixFileSystem::Instance(), path).payload, "one");
    EXPECT_EQ(TempFolder::Read(folder / "save.txt.damaged-1"), "garbage");
    // The damaged file has been moved away and loading does not put the backup in its place, so
    // nothing has this name until the next save.
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_EQ(log.Errors("Cannot load " + path.string()), 1);
}

TEST(AtomicFile, ARealWriteFailureIsReported) {
    TempFolder folder;
    // The parent folder does not exist. Loading sees that as no save yet, while saving does not
    // create the folder and has to report the system's own error text.
    AtomicFile file(PosixFileSystem::Instance(), folder / "missing" / "save.txt", FileAccess::ReadWrite);
    LogRecorder log;
    EXPECT_EQ(LoadFrom(file).result, LoadResult::Fresh);
    EXPECT_FALSE(file.Save(Good("new")));
    EXPECT_EQ(log.Errors("No such file or directory. The previous file is unchanged"), 1);
}

TEST(AtomicFile, AReadErrorIsNotDamageAndTheFileIsNeverOverwritten) {
    for (int error : {EACCES, EIO}) {
        SimulatedFileSystem fs;
        fs.Put(kPath, Good("progress"));
        fs.Put("/data/save.txt.bak", Good("older"));
        AtomicFile file(fs, kPath, FileAccess::ReadWrite);
        LogRecorder log;
        // Only the first read fails, and the disk works again by the time of the save. The refusal
        // below therefore comes from what the object remembers of its load. The good backup is not
        // used either, as the main file may hold newer progress.
        fs.FailAt(1, error);
        EXPECT_EQ(LoadFrom(file).result, LoadResult::Unreadable);
        EXPECT_EQ(log.Errors("Cannot read the save /data/save.txt"), 1);
        EXPECT_FALSE(file.Save(Good("new")));
        EXPECT_EQ(log.Errors("Not saving /data/save.txt: /data/save.txt could not be read"), 1);
        EXPECT_THAT(fs.List("/data"), ElementsAre("save.txt", "save.txt.bak"));
        EXPECT_EQ(fs.Peek(kPath), Good("progress"));
    }
}

TEST(AtomicFile, AFileOverTheSizeCapIsDamage) {
    SimulatedFileSystem fs;
    fs.Put(kPath, Good("0123456789"));
    // The last argument is the cap in bytes. The stored content is 5 + 10 = 15 bytes and exceeds
    // it, while "good:new" saved below is exactly 8.
    AtomicFile file(fs, kPath, FileAccess::ReadWrite, 8);
    LogRecorder log;
    EXPECT_EQ(LoadFrom(file).result, LoadResult::Lost);
    EXPECT_EQ(log.Errors("too large"), 1);
    EXPECT_THAT(fs.List("/data"), ElementsAre("save.txt.damaged-1"));
    EXPECT_TRUE(file.Save(Good("new")));
}

// Something other than a regular file where the save belongs, on the real disk.
struct Intruder {
    const char* name;
    // Returns void because the ASSERT macros can only be used in functions that do. The lambdas
    // below capture nothing, so they convert to this plain pointer.
    void (*make)(const std::filesystem::path& path);
};

// Opening a fifo for reading normally waits for a writer, so a load that did so would hang here
// instead of failing.
const Intruder kIntruders[] = {
    {"fifo", [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    {"folder", [](const std::filesystem::path& path) { std::filesystem::create_directory(path); }},
    {"symlink",
     [](const std::filesystem::path& path) {
         // The link's target holds good content, so a load that followed the link would succeed
         // and give itself away by its result.
         TempFolder::Write(path.string() + ".elsewhere", Good("elsewhere"));
         std::filesystem::create_symlink(path.string() + ".elsewhere", path);
     }},
};

TEST(AtomicFile, OnlyARegularFileIsReadAndAnythingElseIsLeftAlone) {
    for (const Intruder& intruder : kIntruders) {
        SCOPED_TRACE(intruder.name);
        TempFolder folder;
        std::filesystem::path path = folder / "save.txt";
        intruder.make(path);
        // symlink_status looks at the link itself, not at its target, so the comparison at the end
        // would notice a link replaced by a regular file.
        const std::filesystem::file_type type = std::filesystem::symlink_status(path).type();
        AtomicFile file(PosixFileSystem::Instance(), path, FileAccess::ReadWrite);
        LogRecorder log;
        EXPECT_EQ(LoadFrom(file).result, LoadResult::Unreadable);
        EXPECT_EQ(log.Errors("not a regular file"), 1);
        EXPECT_FALSE(file.Save(Good("new")));
        EXPECT_EQ(std::filesystem::symlink_status(path).type(), type);
        EXPECT_FALSE(std::filesystem::exists(folder / "save.txt.damaged-1"));
    }
}

TEST(AtomicFile, ALinkPlantedAsTheTemporaryIsReplacedNotFollowed) {
    TempFolder folder;
    std::filesystem::path victim = folder / "victim";
    TempFolder::Write(victim, "keep me");
    // The link has the name that a save uses for its temporary. Writing through it would change
    // the victim's content, so Save has to put a file of its own there.
    std::filesystem::create_symlink(victim, folder / "save.txt.tmp");
    AtomicFile file(PosixFileSystem::Instance(), folder / "save.txt", FileAccess::ReadWrite);
    LoadFrom(file);
    ASSERT_TRUE(file.Save(Good("new")));
    EXPECT_EQ(TempFolder::Read(victim), "keep me");
    EXPECT_EQ(TempFolder::Read(folder / "save.txt"), Good("new"));
    EXPECT_FALSE(std::filesystem::exists(folder / "save.txt.tmp"));
}

}  // namespace
}  // namespace platform
