/*
 * Checks an observable value: assignment stores it and then notifies subscribers in the order they
 * subscribed.
 */
#include "game/ui/BindingValue.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex {
namespace {

// There is no comparison with the old value, so setting 3 twice notifies twice. Subscribers must
// cope with repeats.
TEST(BindingValueTest, EveryAssignmentFiresEvenWithTheSameValue) {
    BindingInt count;
    std::vector<int> seen;
    count.ValueChanged.Subscribe([&](int value) { seen.push_back(value); });
    count.SetValue(3);
    count.SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{3, 3}));
}

TEST(BindingValueTest, SubscribersRunInOrderAndWithoutThemOnlyTheValueIsStored) {
    BindingString text;
    text.SetValue("quiet");
    EXPECT_EQ(text.Value(), "quiet");

    std::vector<std::string> calls;
    text.ValueChanged.Subscribe([&](const std::string& v) { calls.push_back("a:" + v); });
    text.ValueChanged.Subscribe([&](const std::string& v) { calls.push_back("b:" + v); });
    text.SetValue("hi");
    EXPECT_EQ(calls, (std::vector<std::string>{"a:hi", "b:hi"}));
}

TEST(BindingValueTest, ConvertsToItsValueAndPrintsIt) {
    BindingLong money;
    money.SetValue(1500);
    // The conversion is implicit, so a binding can be used where its plain value is expected.
    int64_t plain = money;
    EXPECT_EQ(plain, 1500);
    EXPECT_EQ(money.ToString(), "1500");

    BindingFloat ratio;
    // An unset number prints as 0, and 1.5 prints without trailing zeros.
    EXPECT_EQ(ratio.ToString(), "0");
    ratio.SetValue(1.5f);
    EXPECT_EQ(ratio.ToString(), "1.5");
}

}  // namespace
}  // namespace Orvex
