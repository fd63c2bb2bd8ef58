#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "LogRecorder.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveFile.h"
#include "platform/SimulatedFileSystem.h"

namespace platform {
namespace {

using ::testing::AnyOf;
using ::testing::ElementsAre;
using ::testing::Eq;

// One of the two stores, written in generations: every value of a generation says its number, so a
// load that mixes two saves, or loses some values of one, shows.
struct Store {
    const char* name;
    std::filesystem::path path;
    // Opens the store, replaces its values by those of `generation`, calls `beforeSave` and saves; the
    // save's result.
    std::function<bool(FileSystem&, int generation, const std::function<void()>& beforeSave)> save;
    // Opens the store: the generation it holds, 0 when empty, -1 when its values disagree.
    std::function<int(FileSystem&, LoadResult&)> load;
};

const Store kStores[] = {
    {"prefs", "/data/prefs.json",
     [](FileSystem& fs, int generation, const std::function<void()>& beforeSave) {
         PreferenceStore prefs(fs, "/data/prefs.json");
         prefs.SetString("Money", std::to_string(generation * 100));
         prefs.SetInt("DepthUpgrade", generation);
         prefs.SetFloat("volume", static_cast<float>(generation) + 0.5f);
         beforeSave();
         return prefs.Save();
     },
     [](FileSystem& fs, LoadResult& loaded) {
         PreferenceStore prefs(fs, "/data/prefs.json");
         loaded = prefs.Loaded();
         if (prefs.Values().empty()) return 0;
         int generation = prefs.GetInt("DepthUpgrade", -1);
         bool whole = prefs.Values().size() == 3 &&
                      prefs.GetString("Money") == std::to_string(generation * 100) &&
                      prefs.GetFloat("volume") == static_cast<float>(generation) + 0.5f;
         return whole ? generation : -1;
     }},
    {"save", "/data/LocalSave.json",
     [](FileSystem& fs, int generation, const std::function<void()>& beforeSave) {
         SaveFile save(fs, "/data/LocalSave.json");
         save.Save("gameCount", generation);
         save.Save("Session", std::vector<int>(3, generation));
         save.Save("zone", "gen " + std::to_string(generation));
         beforeSave();
         return save.Sync();
     },
     [](FileSystem& fs, LoadResult& loaded) {
         SaveFile save(fs, "/data/LocalSave.json");
         loaded = save.Loaded();
         if (save.Keys().empty()) return 0;
         int generation = save.Load<int>("gameCount", -1);
         bool whole = save.Keys().size() == 3 &&
                      save.Load<std::vector<int>>("Session", {}) == std::vector<int>(3, generation) &&
                      save.Load<std::string>("zone", "") == "gen " + std::to_string(generation);
         return whole ? generation : -1;
     }},
};

// How a step goes wrong.
struct Fault {
    const char* name;
    int error;  // errno of a failing step; 0 for a power loss at it
};

const Fault kFaults[] = {{"power loss", 0}, {"full disk", ENOSPC}, {"I/O error", EIO}};

constexpr int kNewGeneration = 9;

void Nothing() {}

// A file system with the folder and `earlier` generations saved (0: none, so the save is the first).
std::unique_ptr<SimulatedFileSystem> Prepare(const Store& store, int earlier) {
    auto fs = std::make_unique<SimulatedFileSystem>();
    EXPECT_TRUE(fs->CreateDirectories("/data"));
    EXPECT_TRUE(fs->SyncDirectory("/data"));
    for (int generation = 1; generation <= earlier; ++generation)
        EXPECT_TRUE(store.save(*fs, generation, Nothing));
    return fs;
}

int StepsOfACleanSave(const Store& store, int earlier) {
    auto fs = Prepare(store, earlier);
    int before = 0;
    EXPECT_TRUE(store.save(*fs, kNewGeneration, [&] { before = fs->Steps(); }));
    return fs->Steps() - before;
}

// What the next start finds must be the old save or the new one, whole, and the store must save again.
void ExpectOldOrNewAndSavesAgain(SimulatedFileSystem& fs, const Store& store, int old) {
    LoadResult loaded = LoadResult::Lost;
    int generation = store.load(fs, loaded);
    EXPECT_THAT(generation, AnyOf(Eq(old), Eq(kNewGeneration)));
    EXPECT_EQ(loaded, generation == 0 ? LoadResult::Fresh : LoadResult::File);
    EXPECT_TRUE(store.save(fs, kNewGeneration + 1, Nothing));
    fs.PowerCut();
    EXPECT_EQ(store.load(fs, loaded), kNewGeneration + 1);
    // Nothing is left behind but the store and its previous copy.
    std::string name = store.path.filename().string();
    EXPECT_THAT(fs.List("/data"), AnyOf(ElementsAre(name), ElementsAre(name, name + ".bak")));
}

TEST(StoreCrashPoint, EveryStepOfEitherStoresSaveMayFailOrLosePowerWithoutMixingOrLosingASave) {
    for (const Store& store : kStores) {
        for (int earlier : {0, 1, 2}) {
            const int old = earlier;
            const int steps = StepsOfACleanSave(store, earlier);
            for (int step = 1; step <= steps; ++step) {
                for (const Fault& fault : kFaults) {
                    // A power loss may keep any prefix of the name changes not yet synced.
                    for (size_t kept = 0;; ++kept) {
                        auto fs = Prepare(store, earlier);
                        int before = 0;
                        LogRecorder log;
                        EXPECT_FALSE(store.save(*fs, kNewGeneration, [&] {
                            before = fs->Steps();
                            fault.error == 0 ? fs->StopAt(step) : fs->FailAt(step, fault.error);
                        }));
                        SCOPED_TRACE(::testing::Message()
                                     << store.name << " after " << earlier << " saves: " << fault.name
                                     << " at step " << step << " (" << fs->Trace()[before + step - 1]
                                     << "), keeping " << kept << " name changes");
                        EXPECT_GE(log.Errors("Could not save"), 1);
                        size_t pending = fs->PendingNameChanges();
                        if (fault.error == 0) fs->PowerCut(kept);
                        ExpectOldOrNewAndSavesAgain(*fs, store, old);
                        if (fault.error != 0 || kept >= pending) break;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace platform
