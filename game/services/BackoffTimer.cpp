/*
 * Hands out a retry delay and works out the next: with start 2, factor 2 and maximum 5, successive
 * calls give 0, 2, 4, 5.
 */
#include "game/services/BackoffTimer.h"

#include <algorithm>

namespace Orvex {

float BackoffTimer::GetSecondsAndIncrease() {
    const float current = _curentSeconds;
    _curentSeconds = std::min(std::max(_curentSeconds * _factor, _startingSeconds), _maxSeconds);
    return current;
}

}  // namespace Orvex
