#pragma once

#include <exception>
#include <string_view>

namespace Quillmoss::Audio {

// The audio library's small helpers.
class Utils {
public:
    // Logs CatchedException(prefix, e) as an exception entry.
    static void LogException(const std::exception& e, std::string_view prefix);
    // True when a uniform value in 0..1 is above 0.5.
    static bool RandomBool();
};

}  // namespace Quillmoss::Audio
