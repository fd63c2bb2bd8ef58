// LocalSave.json as found on the device: loading never crashes, typed reads of any value are safe, and a
// save that loads writes and reloads the same values.
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "platform/SaveFile.h"
#include "platform/SimulatedFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    platform::SimulatedFileSystem fs;
    fs.Put("/d/LocalSave.json", fuzz::Text(data, size));
    platform::SaveFile save(fs, "/d/LocalSave.json");
    if (save.Loaded() != platform::LoadResult::File) return 0;
    for (const std::string& key : save.Keys()) {
        static_cast<void>(save.TryLoad<int>(key));
        static_cast<void>(save.TryLoad<int64_t>(key));
        static_cast<void>(save.TryLoad<float>(key));
        static_cast<void>(save.TryLoad<bool>(key));
        static_cast<void>(save.TryLoad<std::string>(key));
        static_cast<void>(save.TryLoad<std::vector<std::string>>(key));
    }
    save.Save("touched", 1);
    if (!save.Sync()) fuzz::Fail("a loaded save could not be written");
    platform::SaveFile again(fs, "/d/LocalSave.json");
    if (again.Loaded() != platform::LoadResult::File || again.Values() != save.Values()) {
        fuzz::Fail("a written save did not load back the same");
    }
    return 0;
}
