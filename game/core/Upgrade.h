#pragma once

#include "game/core/UpgradeType.h"

#include <cstdint>
#include <vector>

namespace Zentrik {

// One upgrade: a level indexing a value table (what it gives) and a price table (what the next
// level costs). Levels outside the tables read the nearest entry.
class Upgrade {
public:
    // Value at level k: (k + 1) x valueStep. Price at level k: coef^k x defaultPrice in single
    // precision, truncated; the 64-bit maximum where that passes the 64-bit range.
    Upgrade(int levelCount, int valueStep, int64_t defaultPrice, float coef, UpgradeType type);

    // The value at the current level (cached in _value).
    int Value();
    // The price of the next level (cached in _price).
    int64_t Price();
    int64_t GepPriceAtLevel(int level) const;
    int GepVelueAtLevel(int level) const;
    int LevelCount() const { return static_cast<int>(_valueArray.size()); }

    UpgradeType Type;
    // Written directly by the upgrade paths and the daily bonus.
    int32_t Level = 0;
    int ValueStep;

private:
    size_t Index(int level) const;

    int64_t _price = 0;
    int _value = 0;
    std::vector<int> _valueArray;
    std::vector<int64_t> _priceArray;
};

}  // namespace Zentrik
