#pragma once

#include "app/simulate/Summary.h"

#include <string>

namespace app {

// Two runs' summaries side by side: for every figure and day, and every milestone, the medians of A and
// of B, B minus A, and that change as a percentage of A (empty where a median or A's zero leaves none).
class Comparison {
public:
    // "figure,day,median_a,median_b,difference,change_percent", rows in the order of A's summary.
    static std::string Csv(const Summary& a, const Summary& b);
};

}  // namespace app
