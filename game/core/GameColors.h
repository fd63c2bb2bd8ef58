#pragma once

#include "engine/runtime/Math.h"
#include "game/core/ToyColor.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Zentrik {

// The depth colour table: entry i colours the block at depth i, from light blue at the top to near
// black at the bottom.
class GameColors {
public:
    // The table's colour stops, in order.
    static const std::vector<std::string> _colorString;

    // Entry i for depth i; CreateColors fills depths 0 to 10000.
    std::vector<ToyColor> Colors;

    // Rebuilds Colors: 10001 entries blending stop to stop, about 1111 depths per segment; past the
    // last stop the last segment repeats.
    void CreateColors();

    // The colour of depth `depth`: the table's entry, or, beyond either end, the nearest entry
    // (logged once per table), so a very deep block keeps the deepest colour. White for an empty table.
    engine::Color ColorAt(int depth) const;

    // "#RRGGBB" or "#RRGGBBAA"; null for anything else.
    static std::optional<engine::Color> ParseHtmlColor(std::string_view text);

private:
    mutable bool _warnedOutOfRange = false;
};

}  // namespace Zentrik
