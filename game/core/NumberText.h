#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Zentrik {

// Numbers to text and back the way the game's stored values and labels have always been written:
// the general form with 7 significant digits for single precision and 15 for double precision,
// trailing zeros dropped, "E+07" style exponents outside the fixed range, "Infinity" and "NaN".
class NumberText {
public:
    enum class ParseStatus { Ok, Overflow, Invalid };
    struct IntegerParse {
        ParseStatus status = ParseStatus::Invalid;
        int64_t value = 0;  // saturated at the 64-bit limits on overflow; 0 when invalid
    };

    // 7 significant digits: 100.000008f gives "100", 1.5f gives "1.5", 1e7f gives "1E+07".
    static std::string Format(float value);
    // 15 significant digits: 1.23 gives "1.23".
    static std::string Format(double value);

    // Decimal digits with an optional sign and surrounding white space, as the stores hold them.
    static IntegerParse ParseInt64(std::string_view text);
    // A number in fixed or exponent form (as Format writes), with surrounding white space; none
    // when the text is not one.
    static std::optional<float> ParseFloat(std::string_view text);
};

}  // namespace Zentrik
