/*
 * Opens a data folder's preference store and save file read-only and returns their values side by
 * side in one JSON object.
 */
#include "platform/StoreState.h"

#include "platform/PreferenceStore.h"
#include "platform/SaveFile.h"

namespace platform {

nlohmann::json ReadStoreState(FileSystem& fs, const std::filesystem::path& folder) {
    PreferenceStore prefs(fs, folder / PreferenceStore::kFileName, FileAccess::ReadOnly);
    SaveFile save(fs, folder / (std::string("LocalSave") + SaveFile::kExtension), FileAccess::ReadOnly);
    return {{"prefs", prefs.Values()}, {"save", save.Values()}};
}

}  // namespace platform
