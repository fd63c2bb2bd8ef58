/*
 * Turns floating-point values into decimal text and text back into numbers, independent of the C
 * locale. Both Format overloads share General, which lets snprintf do the rounding and then lays
 * out the digits itself. The two parsers trim white space and need the whole remaining text to be
 * a number; failure comes back in the result, as a status for integers and an empty optional for
 * floats.
 */
#include "game/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace Zentrik {

namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = text.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    // A non-space character exists by now, so the second search can't fail: "  ab " has first 2
    // and last 3, hence length 2.
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

// The general format with `precision` significant digits: fixed notation while the decimal
// exponent lies in [-4, precision), else d.dddE+XX.
std::string General(double value, int precision) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to 0.0, so it also prints as "0".
    if (value == 0.0) return "0";

    char scientific[48];
    // One digit before the point plus precision - 1 after it makes `precision` significant digits.
    // The exponent is the one after rounding: 9.99999999 at 7 digits becomes 1.000000e+01.
    std::snprintf(scientific, sizeof scientific, "%.*e", precision - 1, value);
    const std::string_view text(scientific);
    const size_t ePos = text.find('e');
    const bool negative = text.front() == '-';
    std::string digits;
    // Keeping digits alone drops the sign and the decimal separator, whichever character the
    // locale uses.
    for (char c : text.substr(0, ePos)) {
        if (c >= '0' && c <= '9') digits.push_back(c);
    }
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is skipped.
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(),
                    exponent);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // At 7 digits, 10000000 has exponent 7 and prints as "1E+07".
    if (exponent >= precision || exponent < -4) {
        out += digits.front();
        if (digits.size() > 1) out += "." + digits.substr(1);
        const int magnitude = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        // 0.00123 has digits 123 and exponent -3, so two zeros go in after the point.
        out += "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const size_t integerDigits = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= integerDigits) {
            // Puts back zeros stripped above: 1500 has digits 15 and exponent 3, so two are added.
            out += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, integerDigits) + "." + digits.substr(integerDigits);
        }
    }
    return out;
}

}  // namespace

std::string NumberText::Format(float value) {
    // Seven digits hide the noise of widening to double: 0.1f prints as "0.1".
    return General(static_cast<double>(value), 7);
}

std::string NumberText::Format(double value) {
    return General(value, 15);
}

NumberText::IntegerParse NumberText::ParseInt64(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return {};
    // Accumulate towards the sign so that the most negative value parses without overflow.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (char c : text) {
        const int digit = c - '0';
        // Tested before multiplying, since signed overflow is undefined. For a positive number,
        // 922337203685477580 may still take a 7, giving the maximum, but an 8 is reported as
        // overflow.
        if (negative ? value < (kMin + digit) / 10 : value > (kMax - digit) / 10) {
            return {ParseStatus::Overflow, negative ? kMin : kMax};
        }
        value = negative ? value * 10 - digit : value * 10 + digit;
    }
    return {ParseStatus::Ok, value};
}

std::optional<float> NumberText::ParseFloat(std::string_view text) {
    text = Trim(text);
    // from_chars takes no leading plus, so it is removed by hand.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "1.5x".
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace Zentrik
