#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace Zentrik {

// Short labels for large amounts: 1500 -> "1.5K", 1234567 -> "1.23M".
class AbbrevationUtility {
public:
    // The largest suffix whose key is at most |number| (T, B, M, K), with the quotient rounded to
    // two places (ties to the even digit) and written without trailing zeros; below 1000 the number
    // itself. 1005 gives "1K": its single-precision quotient lies just below 1.005.
    static std::string AbbreviateNumber(float number);

    // Key -> suffix: 1000 "K", 1000000 "M", 1000000000 "B", 1000000000000 "T".
    static const std::map<int64_t, std::string> abbrevations;
};

}  // namespace Zentrik
