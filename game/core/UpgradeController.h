#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/DateTime.h"
#include "engine/runtime/Subscription.h"
#include "game/core/Upgrade.h"
#include "game/core/UpgradeButton.h"
#include "game/core/UpgradeType.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Zentrik {

class BlockController;

// The three upgrades bought on the main screen (depth, toys per drop, coins per minute while away),
// their buttons and free offers, the blocks the depth level needs, and the offline earnings.
class UpgradeController : public engine::Component {
public:
    struct SceneData {
        // One for each upgrade: depth, toys, offline, in this order.
        std::vector<UpgradeButton> upgradesButtons;
        // Percent: a larger setting makes the free offer rarer.
        float freeUpgradeChance = 0.0f;
        BlockController* blocks = nullptr;  // may be null: no blocks are appended
        int debugDepth = 0;
        int levelCount = 1000;
        int blocksPerIteration = 10;
        int optimizedDepth = 2;
    };

    UpgradeController();
    // A level count below one counts as one.
    void SetSceneData(SceneData data);

    // Start-up: the upgrades from their stored levels, the buttons, the blocks; then the balance and
    // every entry into idle refresh the buttons.
    void Init();
    // A click on the button of `type`: a free level through a rewarded video, else a bought one.
    void IncreaseUpgrade(UpgradeType type);
    // Refreshes every button's labels and whether it can be pressed; the balance is not used.
    void UpdateView(int64_t value = 0);
    // Writes the three levels to the preference store, saving after each.
    void UpdateStorage();
    // Coins accrued since the last mark at the offline rate: offered when above 100 (at most 3000).
    void InvalidateOfflineEarnings();
    // Offline rate from the offline level's coins per minute.
    void UpdateCoinsPerSec();
    // The blocks one more depth level needs, once the stored depth level has reached optimizedDepth.
    void AddDepthBlocks();
    // Null for a type that is not one of the three.
    Upgrade* GetUpgradeByType(UpgradeType type);

    // Developer tools: the largest 64-bit value minus 10000000 coins; the depth level debugDepth.
    void Money();
    void SetDepth();

    Upgrade& ToyCountUpgrade() { return *_toyCountUpgrade; }
    Upgrade& DepthUpgrade() { return *_depthUpgrade; }
    Upgrade& OfflineEarningUpgrade() { return *_offlineEarningUpgrade; }
    UpgradeButton& DepthButton() { return _scene.upgradesButtons.at(0); }
    UpgradeButton& ToysButton() { return _scene.upgradesButtons.at(1); }
    UpgradeButton& OfflineButton() { return _scene.upgradesButtons.at(2); }
    // Coins per second while away.
    float OfflineEarningsPerSecond() const { return _offlineEarningsPerSecond; }
    bool IsInitialized() const { return _isInitialized; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Depth values -> attribution event tokens.
    std::map<int, std::string> depthTokens;

private:
    void InitUpgrades();
    void InitAditionalBlocks();
    void InitializeUpgradeButtons();
    UpgradeButton* ButtonOf(UpgradeType type);
    void LogAdjustEvents(UpgradeType type, int value);
    void OnRVFreeToy(bool rewardReceived);
    void OnRVFreeDepth(bool rewardReceived);
    void OnRVFreeOffline(bool rewardReceived);
    void MarkLastSessionTime();
    // The stored offline mark; `now` (logged) when it is not a time.
    static engine::DateTime StoredSessionMark(engine::DateTime now);

    SceneData _scene;
    float _offlineEarningsPerSecond = 0.0f;
    bool _isInitialized = false;
    std::unique_ptr<Upgrade> _toyCountUpgrade;
    std::unique_ptr<Upgrade> _depthUpgrade;
    std::unique_ptr<Upgrade> _offlineEarningUpgrade;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Zentrik
