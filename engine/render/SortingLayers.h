#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The named sorting layers, back to front. World drawables sort by layer first, then by their
// order within it. Main thread only.
class SortingLayers {
public:
    static constexpr std::string_view kDefault = "Default";

    // Replaces the layers with `names`, back to front; "Default" is put first when missing and
    // repeated names count once.
    static void Set(std::vector<std::string> names);
    // Back to front; "Default" alone until Set.
    static const std::vector<std::string>& Names();
    // Position of `name`, back to front; an unknown name sorts as "Default" (warned once per name).
    static int IndexOf(std::string_view name);
    // Bumped by every Set, so drawables can cache their index.
    static unsigned Version();
    // Back to "Default" alone (between runs and tests).
    static void Reset();
};

}  // namespace engine
