#pragma once

#include <string_view>
#include <vector>

namespace app {

// The fields of one line of the simulator's tables, split at every comma (its fields hold none);
// the views point into `line`.
std::vector<std::string_view> CsvFields(std::string_view line);

}  // namespace app
