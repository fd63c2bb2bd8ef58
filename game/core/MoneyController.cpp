/*
 * Holds a coin balance in a bound value and mirrors it to the preference store as text. AddMoney
 * and DecreaseMoney both change the value through MoneyTextAnimation and then call StoreBalance,
 * so the text written is the balance just set. Init has to run first: an earlier change would
 * overwrite the stored balance without having read it. The session sum stays in memory only.
 */
#include "game/core/MoneyController.h"

#include "engine/runtime/Log.h"
#include "game/core/NumberText.h"
#include "platform/PlayerPrefs.h"

#include <limits>

namespace Zentrik {

namespace {

constexpr const char* kMoneyKey = "Money";

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    // A sum overflows only when both operands share a sign, so the sign of b tells which limit was
    // passed.
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

int64_t SaturatingSubtract(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    // The test is the reverse of the addition's: taking away a negative number can only pass the
    // upper limit.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

Orvex::BindingLong& MoneyController::Money() {
    return _money;
}

void MoneyController::Init() {
    _money = Orvex::BindingLong();
    _money.SetValue(ReadStoredBalance());
}

void MoneyController::AddMoney(int64_t amount) {
    MoneyTextAnimation(amount);
    StoreBalance();
}

void MoneyController::DecreaseMoney(int64_t amount) {
    // -amount itself would overflow for the most negative amount.
    const int64_t target = SaturatingSubtract(_money.Value(), amount);
    // The decrease goes through the same adding path as a difference: balance 100 and amount 30
    // give target 70, so -30 is added.
    MoneyTextAnimation(SaturatingSubtract(target, _money.Value()));
    StoreBalance();
}

void MoneyController::AddSessionMoney(int64_t amount) {
    _sessionMoney = SaturatingAdd(_sessionMoney, amount);
}

bool MoneyController::IsEnoughMoney(int64_t amount) {
    return _money.Value() > amount;
}

int64_t MoneyController::ReadStoredBalance() {
    const std::string text = platform::PlayerPrefs::GetString(kMoneyKey, "0");
    const NumberText::IntegerParse parsed = NumberText::ParseInt64(text);
    switch (parsed.status) {
        case NumberText::ParseStatus::Ok:
            break;
        case NumberText::ParseStatus::Overflow:
            engine::Log::Warning(engine::Log::Format(
                "MoneyController: stored balance \"{0}\" is beyond the 64-bit range, read as {1}", text,
                parsed.value));
            break;
        case NumberText::ParseStatus::Invalid:
            // Every reader of the balance comes here; the damage is reported once.
            if (platform::PlayerPrefs::GetString(kDamagedMoneyKey) == text) break;
            // Reached only when this text isn't the kept copy yet; a different damaged text later
            // replaces the copy and is reported again.
            platform::PlayerPrefs::SetString(kDamagedMoneyKey, text);
            engine::Log::Error(engine::Log::Format(
                "MoneyController: stored balance \"{0}\" is not a whole number; it is kept under \"{1}\" "
                "and the balance starts from 0",
                text, kDamagedMoneyKey));
            break;
    }
    return parsed.value;
}

void MoneyController::MoneyTextAnimation(int64_t value) {
    _money.SetValue(SaturatingAdd(value, _money.Value()));
}

void MoneyController::StoreBalance() {
    platform::PlayerPrefs::SetString(kMoneyKey, std::to_string(_money.Value()));
}

}  // namespace Zentrik
