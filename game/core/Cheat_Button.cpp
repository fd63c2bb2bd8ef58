/*
 * Runs a developer zone's hold action: nothing happens unless a remote switch is on, a second
 * remote value decides whether the mediation debugger opens, and the coins are added in either
 * case.
 */
#include "game/core/Cheat_Button.h"

#include "engine/runtime/Log.h"
#include "game/core/MoneyController.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "sdk/ads/AdMediation.h"

namespace Zentrik {

void Cheat_Button::ShowDebuggerWindow() {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    if (remote == nullptr || remote->GetParameter("activate_cheat_zone") != "1") return;
    if (remote->GetParameter("debug_max") == "1") sdk::AdMediation::ShowMediationDebugger();
    AddChetMoney();
    engine::Log::Debug("<color=red> ShowDebuggerWindow </color>");
}

void Cheat_Button::AddChetMoney() {
    MoneyController::AddMoney(kCheatMoney);
}

}  // namespace Zentrik
