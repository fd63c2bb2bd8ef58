#pragma once

#include "engine/runtime/Component.h"
#include "game/ui/BindingValue.h"

#include <cstdint>
#include <string>

namespace Zentrik {

// The coin balance (kept in the preference store under "Money" as decimal text), the coins of the
// current session and the coins earned while away. All static: one balance for the application.
// The balance never wraps: a sum past the 64-bit limits stays at the limit.
class MoneyController : public engine::Component {
public:
    // Where a damaged "Money" text is kept, untouched, when the balance is read.
    static constexpr const char* kDamagedMoneyKey = "Money_damaged";

    // The balance; its ValueChanged fires on every change. Replaced (subscribers dropped) by Init.
    static Orvex::BindingLong& Money();
    // Coins earned in the current session; may go negative while toys are dropped.
    static int64_t SessionMoney() { return _sessionMoney; }
    static void SetSessionMoney(int64_t value) { _sessionMoney = value; }
    // Coins earned while away, waiting to be claimed.
    static int64_t OfflineMoney() { return _offlineMoney; }
    static void SetOfflineMoney(int64_t value) { _offlineMoney = value; }

    // A fresh balance holding the stored one (ReadStoredBalance).
    static void Init();
    // Balance += amount, then the new balance is stored.
    static void AddMoney(int64_t amount);
    // Balance -= amount, then the new balance is stored.
    static void DecreaseMoney(int64_t amount);
    static void AddSessionMoney(int64_t amount);
    static void ResetSessionMoney() { _sessionMoney = 0; }
    static void ResetOfflineMoney() { _offlineMoney = 0; }
    // True when the balance is strictly greater than `amount`.
    static bool IsEnoughMoney(int64_t amount);

    // The stored balance: "Money" parsed as a 64-bit integer, absent meaning 0. Digits beyond the
    // 64-bit range read as the limit (logged). Any other text reads as 0; it is copied to
    // kDamagedMoneyKey so it is never lost, and logged as an error the first time it is met.
    static int64_t ReadStoredBalance();

private:
    static void MoneyTextAnimation(int64_t value);
    static void StoreBalance();

    inline static int64_t _sessionMoney = 0;
    inline static int64_t _offlineMoney = 0;
    inline static Orvex::BindingLong _money;
};

}  // namespace Zentrik
