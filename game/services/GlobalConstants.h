#pragma once

namespace Orvex {

// Keys and event names shared across the framework.
struct GlobalConstants {
    // The local save file: base name "LocalSave" plus the save-file serialiser's extension.
    static constexpr const char* LocalSaveFilePath = "LocalSave.json";
    static constexpr const char* CloudSaveFileName = "CloudSaveDefaultSlot";
    static constexpr const char* CloudSaveModificationDate = "CloudSaveModificationDate";
};

}  // namespace Orvex
