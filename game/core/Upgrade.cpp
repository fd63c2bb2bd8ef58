/*
 * Builds an upgrade's value and price tables once, in the constructor, so later reads are plain
 * lookups. Every lookup goes through Index, which keeps any level inside the tables.
 */
#include "game/core/Upgrade.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Zentrik {

namespace {

// 2^63 is exact in single precision; anything at or past it (or not a number) saturates.
constexpr float kLongRange = 9223372036854775808.0f;

int64_t PriceAt(int level, int64_t defaultPrice, float coef) {
    // The power is computed in double and then narrowed: coef 2, level 3 and a default price of
    // 100 give 800.
    const float power = static_cast<float>(std::pow(static_cast<double>(coef), static_cast<double>(level)));
    const float price = power * static_cast<float>(defaultPrice);
    // The negated comparisons are also true for NaN, which would slip past plain range tests;
    // casting such a value to an integer is undefined.
    if (!(price < kLongRange) || !(price > -kLongRange)) return std::numeric_limits<int64_t>::max();
    return static_cast<int64_t>(price);
}

}  // namespace

Upgrade::Upgrade(int levelCount, int valueStep, int64_t defaultPrice, float coef, UpgradeType type)
    : Type(type), ValueStep(valueStep) {
    // At least one entry is made even for a count of 0 or less, because Index needs a valid last
    // position.
    const size_t count = static_cast<size_t>(std::max(levelCount, 1));
    _valueArray.reserve(count);
    _priceArray.reserve(count);
    int value = 0;
    for (size_t k = 0; k < count; ++k) {
        // A running sum: a step of 5 gives 5, 10, 15.
        value += valueStep;
        _valueArray.push_back(value);
        _priceArray.push_back(PriceAt(static_cast<int>(k), defaultPrice, coef));
    }
}

int Upgrade::Value() {
    _value = _valueArray[Index(Level)];
    return _value;
}

int64_t Upgrade::Price() {
    _price = _priceArray[Index(Level)];
    return _price;
}

int64_t Upgrade::GepPriceAtLevel(int level) const {
    return _priceArray[Index(level)];
}

int Upgrade::GepVelueAtLevel(int level) const {
    return _valueArray[Index(level)];
}

size_t Upgrade::Index(int level) const {
    // With 10 levels, 12 reads entry 9 and -1 reads entry 0.
    return static_cast<size_t>(std::clamp(level, 0, LevelCount() - 1));
}

}  // namespace Zentrik
