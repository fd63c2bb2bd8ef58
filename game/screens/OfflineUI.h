#pragma once

#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

#include <cstdint>

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

namespace Zentrik {

// Pays the coins earned while the game was closed.
class OfflineUI : public UIGoup {
public:
    static constexpr int kPlainClaim = 1;
    static constexpr int kDoubleClaim = 2;
    static constexpr int kTripleClaim = 3;

    struct SceneData {
        engine::CanvasGroup* offlineGroup = nullptr;
        engine::Button* claimCoins = nullptr;
        engine::Button* doubleCoins = nullptr;
        engine::Button* tripleCoins = nullptr;
        engine::Text* moneyText = nullptr;
        float tripleShowChance = 0.0f;  // percent of shows with the double offer; set by the scene
    };
    // Every reference is required.
    void SetSceneData(const SceneData& data);
    const SceneData& GetSceneData() const { return _scene; }

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    void Initialize() override;
    // Nothing until Initialize has run; then the offline coins in full with a double or a triple
    // offer, and a fade-in over 0.15 s.
    void Show() override;
    void Hide() override;
    void Reset() override;

    // The claim of `multiplier` (1, 2 or 3), once per Show: plain at once, or through a rewarded
    // video; the offline coins are then cleared and the main screen returns at once. A double or
    // triple with no video available does nothing, and the screen stays.
    void ClaimMoney(int multiplier);
    // Video handlers; `amount` is the offline coins at the press. Rewarded: the offer's multiple of
    // it; closed without reward: `amount` itself.
    void OnRVDoubleOfflineCoins(bool rewardReceived, int64_t amount);
    void OnRVTripleOfflineCoins(bool rewardReceived, int64_t amount);

private:
    void Grant(bool rewardReceived, int64_t amount, const char* placement, const char* handler);

    engine::Event<UIGoup*> _showGroup;
    SceneData _scene;
    int _multiplier = 2;
    engine::Tween _hide;
    // Shown and not yet claimed or hidden.
    bool _claimOpen = false;
};

}  // namespace Zentrik
