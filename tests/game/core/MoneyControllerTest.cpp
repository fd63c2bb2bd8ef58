/*
 * Checks the money balance, its storage as text in the player preferences, and the separate
 * session and offline sums. The controller is used through static calls, so its values outlive a
 * single test and the fixture resets the two side sums itself. InitWith() stores a text, loads it
 * with Init, and only then subscribes, because Init discards earlier subscribers. Changes then
 * reach both the recorded list and the stored text.
 */
#include "game/core/MoneyController.h"

#include "PrefsFixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace Zentrik {
namespace {

constexpr int64_t kMax = std::numeric_limits<int64_t>::max();

class MoneyControllerTest : public test::PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        MoneyController::SetSessionMoney(0);
        MoneyController::SetOfflineMoney(0);
    }

    // Init with `stored` under "Money", recording every value the balance announces.
    void InitWith(const std::string& stored) {
        platform::PlayerPrefs::SetString("Money", stored);
        MoneyController::Init();
        MoneyController::Money().ValueChanged.Subscribe(
            [this](int64_t value) { announced.push_back(value); });
    }

    std::vector<int64_t> announced;
};

TEST_F(MoneyControllerTest, InitReadsTheStoredBalanceAndAbsentIsZero) {
    MoneyController::Init();
    EXPECT_EQ(MoneyController::Money().Value(), 0);
    InitWith("120");
    EXPECT_EQ(MoneyController::Money().Value(), 120);
}

TEST_F(MoneyControllerTest, EveryChangeIsAnnouncedAndStored) {
    InitWith("100");
    // Adding zero still announces the balance, which is where the leading 100 comes from;
    // subscribing alone announces nothing.
    MoneyController::AddMoney(0);
    MoneyController::AddMoney(80);
    MoneyController::DecreaseMoney(30);
    EXPECT_EQ(announced, (std::vector<int64_t>{100, 180, 150}));
    EXPECT_EQ(platform::PlayerPrefs::GetString("Money"), "150");
    // The balance may go below zero: 150 - 200 is stored as -50 and is not held at zero.
    MoneyController::DecreaseMoney(200);
    EXPECT_EQ(platform::PlayerPrefs::GetString("Money"), "-50");
}

TEST_F(MoneyControllerTest, InitDropsTheOldSubscribers) {
    InitWith("5");
    // The second Init removes the recorder, so the coin added next never reaches the list.
    MoneyController::Init();
    MoneyController::AddMoney(1);
    EXPECT_TRUE(announced.empty());
}

// A price equal to the balance is refused: 100 does not cover 100, but 101 does.
TEST_F(MoneyControllerTest, EnoughMeansStrictlyMore) {
    InitWith("100");
    EXPECT_FALSE(MoneyController::IsEnoughMoney(100));
    EXPECT_TRUE(MoneyController::IsEnoughMoney(99));
    MoneyController::AddMoney(1);
    EXPECT_TRUE(MoneyController::IsEnoughMoney(100));
}

TEST_F(MoneyControllerTest, SessionAndOfflineCoinsAreKeptApart) {
    InitWith("10");
    MoneyController::AddSessionMoney(25);
    // Session coins can turn negative, 25 - 40 = -15, and the main balance stays at 10 throughout.
    MoneyController::AddSessionMoney(-40);
    EXPECT_EQ(MoneyController::SessionMoney(), -15);
    MoneyController::ResetSessionMoney();
    MoneyController::SetOfflineMoney(300);
    MoneyController::ResetOfflineMoney();
    EXPECT_EQ(MoneyController::SessionMoney(), 0);
    EXPECT_EQ(MoneyController::OfflineMoney(), 0);
    EXPECT_EQ(MoneyController::Money().Value(), 10);
}

TEST_F(MoneyControllerTest, SumsPastTheLimitStayAtTheLimit) {
    InitWith("10000001");
    // The sum is 10000001 + (limit - 10000000), one past the limit, so it checks the first value
    // that would overflow.
    MoneyController::AddMoney(9223372036844775807);  // the developers' gift: the limit minus 10000000
    EXPECT_EQ(MoneyController::Money().Value(), kMax);
    MoneyController::AddMoney(9223372036844775807);
    EXPECT_EQ(MoneyController::Money().Value(), kMax);
    EXPECT_EQ(platform::PlayerPrefs::GetString("Money"), "9223372036854775807");
    // The lowest 64-bit value has no positive counterpart, so it cannot simply be negated and
    // added; the balance has to stay at the limit.
    MoneyController::DecreaseMoney(std::numeric_limits<int64_t>::min());
    EXPECT_EQ(MoneyController::Money().Value(), kMax);
    MoneyController::DecreaseMoney(kMax);
    EXPECT_EQ(MoneyController::Money().Value(), 0);

    MoneyController::AddSessionMoney(kMax);
    MoneyController::AddSessionMoney(kMax);
    EXPECT_EQ(MoneyController::SessionMoney(), kMax);
}

TEST_F(MoneyControllerTest, ADamagedStoredBalanceIsKeptAsideAndLogged) {
    InitWith("12abc");
    EXPECT_EQ(MoneyController::Money().Value(), 0);
    EXPECT_EQ(platform::PlayerPrefs::GetString(MoneyController::kDamagedMoneyKey), "12abc");
    // Reading again must not log a second error; the count below covers both reads.
    MoneyController::ReadStoredBalance();
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "\"12abc\" is not a whole number"), 1);
    // The damaged text counted as zero, so the new balance is 80. It replaces the stored money
    // while the copy set aside keeps the old text.
    MoneyController::AddMoney(80);
    EXPECT_EQ(platform::PlayerPrefs::GetString("Money"), "80");
    EXPECT_EQ(platform::PlayerPrefs::GetString(MoneyController::kDamagedMoneyKey), "12abc");
}

// Twenty nines are a whole number, only too large, so the balance is capped with a warning and
// nothing is set aside as damaged.
TEST_F(MoneyControllerTest, AStoredBalanceBeyondTheRangeReadsAsTheLimit) {
    InitWith("99999999999999999999");
    EXPECT_EQ(MoneyController::Money().Value(), kMax);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "beyond the 64-bit range"), 1);
    EXPECT_FALSE(platform::PlayerPrefs::HasKey(MoneyController::kDamagedMoneyKey));
}

}  // namespace
}  // namespace Zentrik
