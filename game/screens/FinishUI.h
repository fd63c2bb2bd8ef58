#pragma once

#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace Zentrik {

// The end of a session: the session's coins and the ways to claim them. Every claim adds the coins
// and returns the game to idle, which brings the main screen back.
class FinishUI : public UIGoup {
public:
    // Kinds of claim, by the button that asks for it.
    static constexpr int kPlainClaim = 1;
    static constexpr int kDoubleClaim = 2;
    static constexpr int kTripleClaim = 3;

    struct SceneData {
        engine::GameObject* mistplayParent = nullptr;
        engine::RectTransform* awesomeText = nullptr;
        engine::UIImage* progressBar = nullptr;
        engine::UIImage* closedMistplay = nullptr;
        engine::UIImage* mistplayLight = nullptr;
        engine::Text* mistplayPercents = nullptr;
        engine::CanvasGroup* finishGroup = nullptr;
        engine::Button* claimCoins = nullptr;
        engine::Button* doubleCoins = nullptr;
        engine::Button* tripleCoins = nullptr;
        engine::Button* claimX = nullptr;
        engine::Button* rvExtension = nullptr;
        engine::Button* rouletteCoins = nullptr;
        engine::Button* noThanks = nullptr;
        engine::Button* rouletteExit = nullptr;
        engine::ParticleSystem* particleLeft = nullptr;
        engine::ParticleSystem* particleRight = nullptr;
        float tripleShowChance = 50.0f;  // percent
        engine::Text* moneyText = nullptr;
        engine::Text* claimXText = nullptr;
    };
    void SetSceneData(const SceneData& data);

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    // Binds the plain, double and triple claim buttons.
    void Initialize() override;
    // The session's coins in full with a double or a triple offer beside the plain claim, a fade-in
    // over 0.15 s, the celebration and its sound.
    void Show() override;
    // Fades out over 0.15 s, then puts the buttons back and deactivates.
    void Hide() override;
    void Reset() override;

    // The claim of `kind`: plain at once; double and triple through a rewarded video, or an
    // interstitial when it pays more. Kinds this screen does not know do nothing.
    void ClaimMoney(int kind);
    void OnRVDoubleSessionCoins(bool rewardReceived);
    void OnRVTripleSessionCoins(bool rewardReceived);
    void SetMultiplier(int val) { _multiplier = val; }
    // The multiplier of the offer on screen; 1 after Reset.
    int Multiplier() const { return _multiplier; }

private:
    void SetShown(engine::Button* button, bool shown);
    // Video (or interstitial) for a multiplied claim; `onReward` runs when it pays.
    void ClaimMultiplied(const char* placement, void (FinishUI::*onReward)(bool));
    void GrantMultiplied(bool rewardReceived, const char* placement, const char* scoreEvent,
                         const char* handler);

    engine::Event<UIGoup*> _showGroup;
    engine::GameObject* mistplayParent = nullptr;
    engine::RectTransform* awesomeText = nullptr;
    engine::UIImage* progressBar = nullptr;
    engine::UIImage* closedMistplay = nullptr;
    engine::UIImage* mistplayLight = nullptr;
    engine::Text* mistplayPercents = nullptr;
    engine::CanvasGroup* _finishGroup = nullptr;
    engine::Button* _claimCoins = nullptr;
    engine::Button* _doubleCoins = nullptr;
    engine::Button* _tripleCoins = nullptr;
    engine::Button* _claim_X = nullptr;
    engine::Button* _rvExtension = nullptr;
    engine::Button* _rouletteCoins = nullptr;
    engine::Button* noThanks = nullptr;
    engine::Button* rouletteExit = nullptr;
    engine::ParticleSystem* _particleLeft = nullptr;
    engine::ParticleSystem* _particleRight = nullptr;
    float _tripleShowChance = 50.0f;
    engine::Text* _moneyText = nullptr;
    engine::Text* _claimXText = nullptr;
    int _multiplier = 1;
    engine::Tween _hide;
};

}  // namespace Zentrik
