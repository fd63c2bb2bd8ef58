#include "game/core/AbbrevationUtility.h"

#include "game/core/NumberText.h"

#include <cmath>

namespace Zentrik {

namespace {
constexpr double kRoundLimit = 1e16;
}  // namespace

const std::map<int64_t, std::string> AbbrevationUtility::abbrevations = {
    {1000, "K"},
    {1000000, "M"},
    {1000000000, "B"},
    {1000000000000, "T"},
};

std::string AbbrevationUtility::AbbreviateNumber(float number) {
    for (auto entry = abbrevations.rbegin(); entry != abbrevations.rend(); ++entry) {
        const float key = static_cast<float>(entry->first);
        if (!(key <= std::fabs(number))) continue;  // NaN matches no entry
        double quotient = static_cast<double>(number / key);
        // Scale, round half to even (the default rounding mode), scale back: two decimal places.
        // Quotients this large have no fraction left to round.
        if (std::fabs(quotient) < kRoundLimit) quotient = std::nearbyint(quotient * 100.0) / 100.0;
        return NumberText::Format(quotient) + entry->second;
    }
    return NumberText::Format(number);
}

}  // namespace Zentrik
