#pragma once

#include "platform/DataFolder.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

#include <optional>

namespace platform::test {

// The preference store and the data folder ("/data") in memory, bound for the static preference and
// data-folder calls for as long as it lives. Tests and benchmarks make one per run of the game.
class MemoryStores {
public:
    MemoryStores() : _prefs(Prepared(_fs), "/data/prefs.json") {
        PlayerPrefs::Bind(&_prefs);
        DataFolder::SetCurrent(DataFolder("/data"), &_fs);
    }
    ~MemoryStores() {
        PlayerPrefs::Bind(nullptr);
        DataFolder::SetCurrent(std::nullopt);
    }
    MemoryStores(const MemoryStores&) = delete;
    MemoryStores& operator=(const MemoryStores&) = delete;

    PreferenceStore& Prefs() { return _prefs; }
    SimulatedFileSystem& Files() { return _fs; }

private:
    // The folder exists before the store first looks at it.
    static SimulatedFileSystem& Prepared(SimulatedFileSystem& fs) {
        fs.Put("/data/.keep", "");
        return fs;
    }

    SimulatedFileSystem _fs;
    PreferenceStore _prefs;
};

}  // namespace platform::test
