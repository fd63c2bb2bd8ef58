#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/FileSystem.h"

namespace platform {

// Both stores of a data folder as {"prefs": {...}, "save": {...}}, read without changing anything on disk:
// damaged files are logged and left in place, and a missing folder reads as two empty stores.
nlohmann::json ReadStoreState(FileSystem& fs, const std::filesystem::path& folder);

}  // namespace platform
