// prefs.json as found on the device: loading never crashes, and a store that loads saves and reloads
// the same values.
#include "FuzzTarget.h"
#include "platform/PreferenceStore.h"
#include "platform/SimulatedFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    platform::SimulatedFileSystem fs;
    fs.Put("/d/prefs.json", fuzz::Text(data, size));
    platform::PreferenceStore prefs(fs, "/d/prefs.json");
    if (prefs.Loaded() != platform::LoadResult::File) return 0;
    prefs.SetInt("touched", 1);
    if (!prefs.Save()) fuzz::Fail("a loaded store could not be saved");
    platform::PreferenceStore again(fs, "/d/prefs.json");
    if (again.Loaded() != platform::LoadResult::File || again.Values() != prefs.Values()) {
        fuzz::Fail("a saved store did not load back the same");
    }
    return 0;
}
