/*
 * Pins down how numbers become text and how text becomes numbers. One table of cases drives the K,
 * M, B and T abbreviation; the other tests cover NumberText, which writes floats and doubles in a
 * general form and reads floats and 64-bit integers back. The tests share no state, so their order
 * does not matter. Reading reports failure in two ways: an empty optional for floats, a status
 * beside the value for integers.
 */
#include "game/core/AbbrevationUtility.h"
#include "game/core/NumberText.h"

#include <gtest/gtest.h>

#include <limits>

namespace Zentrik {
namespace {

struct AbbreviationCase {
    float number;
    const char* text;
};

TEST(AbbrevationUtilityTest, AbbreviatesWithTheLargestFittingSuffix) {
    const AbbreviationCase cases[] = {
        {0, "0"},
        {999, "999"},
        {-999, "-999"},
        {1000, "1K"},
        {1005, "1K"},  // the single-precision quotient lies just below 1.005
        {1500, "1.5K"},
        {-1500, "-1.5K"},
        {1125, "1.12K"},  // an exact tie goes to the even digit
        {1375, "1.38K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {1234567, "1.23M"},
        {2500000000.0f, "2.5B"},
        {1e12f, "1T"},
        {9.223372e18f, "9223372T"},
        {12.5f, "12.5"},
    };
    for (const AbbreviationCase& c : cases) {
        EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(c.number), c.text) << c.number;
    }
}

TEST(AbbrevationUtilityTest, NonFiniteNumbersStayReadable) {
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(std::numeric_limits<float>::quiet_NaN()), "NaN");
    EXPECT_EQ(AbbrevationUtility::AbbreviateNumber(std::numeric_limits<float>::infinity()), "InfinityT");
}

TEST(NumberTextTest, WritesTheGeneralFormWithItsPrecision) {
    // A float gets at most seven significant digits and loses its trailing zeros, so 100.000008
    // rounds to 100.0000 and reads 100. 1234567 still fits, while 12345678 needs eight digits and
    // turns to the exponent form, rounded to 1.234568.
    EXPECT_EQ(NumberText::Format(100.000008f), "100");
    EXPECT_EQ(NumberText::Format(104.000008f), "104");
    EXPECT_EQ(NumberText::Format(3120.00024f), "3120");
    EXPECT_EQ(NumberText::Format(0.1f), "0.1");
    EXPECT_EQ(NumberText::Format(1234567.0f), "1234567");
    EXPECT_EQ(NumberText::Format(12345678.0f), "1.234568E+07");
    EXPECT_EQ(NumberText::Format(0.0001f), "0.0001");
    EXPECT_EQ(NumberText::Format(0.00001f), "1E-05");
    EXPECT_EQ(NumberText::Format(-2.5f), "-2.5");
    EXPECT_EQ(NumberText::Format(1.23), "1.23");
    // A double gets fifteen digits: 123456789012345 is written out, while 1e15 would need sixteen.
    EXPECT_EQ(NumberText::Format(1e15), "1E+15");
    EXPECT_EQ(NumberText::Format(123456789012345.0), "123456789012345");
}

TEST(NumberTextTest, ParsesWhatItWrites) {
    for (float value : {0.0f, 104.0f, -2.5f, 12345678.0f, 0.00001f, 3.4e38f}) {
        // Compared with the value of the written text, not with the input: 12345678 is written as
        // 1.234568E+07 and so comes back as 12345680.
        EXPECT_EQ(NumberText::ParseFloat(NumberText::Format(value)), std::stof(NumberText::Format(value)));
    }
    EXPECT_EQ(NumberText::ParseFloat(" 2.5 "), 2.5f);
    EXPECT_EQ(NumberText::ParseFloat("abc"), std::nullopt);
    EXPECT_EQ(NumberText::ParseFloat(""), std::nullopt);
    EXPECT_EQ(NumberText::ParseFloat("1.5x"), std::nullopt);
}

TEST(NumberTextTest, ParsesWholeNumbersSaturatingOnOverflow) {
    using S = NumberText::ParseStatus;
    struct Case {
        const char* text;
        S status;
        int64_t value;
    };
    // Overflow still gives a value, the limit on the side of the sign. Malformed text wins over
    // overflow: a run of nines too long for 64 bits is Invalid with 0 once an x follows it.
    const Case cases[] = {
        {"0", S::Ok, 0},
        {"  42 ", S::Ok, 42},
        {"+7", S::Ok, 7},
        {"-80", S::Ok, -80},
        {"9223372036854775807", S::Ok, std::numeric_limits<int64_t>::max()},
        {"-9223372036854775808", S::Ok, std::numeric_limits<int64_t>::min()},
        {"9223372036854775808", S::Overflow, std::numeric_limits<int64_t>::max()},
        {"-99999999999999999999", S::Overflow, std::numeric_limits<int64_t>::min()},
        {"", S::Invalid, 0},
        {"-", S::Invalid, 0},
        {"12abc", S::Invalid, 0},
        {"99999999999999999999x", S::Invalid, 0},
        {"1.5", S::Invalid, 0},
        {"1 2", S::Invalid, 0},
    };
    for (const Case& c : cases) {
        const NumberText::IntegerParse parsed = NumberText::ParseInt64(c.text);
        EXPECT_EQ(parsed.status, c.status) << c.text;
        EXPECT_EQ(parsed.value, c.value) << c.text;
    }
}

}  // namespace
}  // namespace Zentrik
