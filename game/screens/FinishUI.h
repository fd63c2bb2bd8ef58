#pragma once

#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

#include <string>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace Orvex {
class MaxManager;
}

namespace Zentrik {

class DescendingRV;
class RouletteModule;

// The end of a session: the session's coins and the ways to claim them, plainly or multiplied
// through a video, and the progress towards the rewards-program sticker. Every claim adds the coins
// and returns the game to idle, which brings the main screen back.
class FinishUI : public UIGoup {
public:
    // Kinds of claim, by the button that asks for it (4 is no claim).
    static constexpr int kPlainClaim = 1;
    static constexpr int kDoubleClaim = 2;
    static constexpr int kTripleClaim = 3;
    static constexpr int kDescendingClaim = 5;
    static constexpr int kRouletteClaim = 6;
    static constexpr int kSpecialClaim = 7;
    // Unscaled seconds before the late plain claims (noThanks, rouletteExit) show.
    static constexpr float kLateClaimDelay = 2.0f;

    struct SceneData {
        DescendingRV* descRv = nullptr;
        RouletteModule* roulette = nullptr;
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
        // Percent of shows with the double offer, the rest get the triple; set by the scene.
        float tripleShowChance = 0.0f;
        engine::Text* moneyText = nullptr;
        engine::Text* claimXText = nullptr;
    };
    // Every reference is required. Also starts the rewards-program light's endless turn, 5 degrees
    // every 0.1 s.
    void SetSceneData(const SceneData& data);
    const SceneData& GetSceneData() const { return _scene; }

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    // Finds the ad-mediation manager and binds every claim button.
    void Initialize() override;
    // The session's coins in full with one offer: the special one when the loaded video pays more
    // than "special_rv_cost", the roulette or the descending one once "gameCount" passes "next",
    // else a double or a triple; then a fade-in over 0.15 s, the celebration and its sound.
    void Show() override;
    // Fades out over 0.15 s, then puts the buttons back and deactivates.
    void Hide() override;
    void Reset() override;

    // The claim of `kind`: plain at once; the others through a rewarded video, or an interstitial
    // when it pays more. Kinds this screen does not know do nothing, and so does every claim once
    // one has paid since Show, and a second video claim while one is under way.
    void ClaimMoney(int kind);
    void OnRVDoubleSessionCoins(bool rewardReceived);
    void OnRVTripleSessionCoins(bool rewardReceived);
    void OnRVMultiplierSessionCoins(bool rewardReceived);
    void OnRVRouletteSessionCoins(bool rewardReceived);
    void OnRVClaimXSessionCoins(bool rewardReceived);
    void SetMultiplier(int val) { _multiplier = val; }
    // The multiplier of the offer on screen; 1 after Reset.
    int Multiplier() const { return _multiplier; }

    // The special offer: on, and the loaded rewarded video pays more than "special_rv_cost"
    // (read with ',' or '.' as the decimal mark).
    bool IsSpecialAd() const;
    // True once "gameCount" passes "next"; then moves "next" on by "desc_rv" sessions.
    bool CanShowRvExtension();
    // The rewards-program panel, in the US region or with "debug_mistplay" on: the sticker when
    // unlocked, else the lock and the share of "mistplay_show_level" sessions played.
    void ShowMistplay();

private:
    using Handler = void (FinishUI::*)(bool);
    // True when the claim paid or an advertisement is under way that will answer it.
    bool Claim(int kind);
    // One claim pays per show; while a video claim is under way only the plain claims answer.
    bool CanClaim(int kind) const;
    bool ClaimThroughAd(int kind);
    bool ClaimMultiplied(const std::string& placement, Handler onReward);
    void TakeDescending();
    void TakeRoulette();
    void OfferRvExtension();
    void OfferMultiplied();
    void ShowLater(engine::Button* button);
    void GrantMultiplied(bool rewardReceived, const char* placement, const char* scoreEvent,
                         const char* handler);
    // Adds `multiplier` x the session's coins and returns to idle; false (warned) without a reward.
    bool Grant(bool rewardReceived, int64_t multiplier, const char* handler);
    void SetShown(engine::Button* button, bool shown);
    std::string Remote(const std::string& key) const;

    engine::Event<UIGoup*> _showGroup;
    SceneData _scene;
    Orvex::MaxManager* maxManager = nullptr;
    int _multiplier = 1;
    engine::Tween _hide;
    engine::Tween _showLate;
    engine::Tween _lightTurn;
    // Since the last Show: a claim has paid; a video or interstitial claim awaits its answer.
    bool _claimPaid = false;
    bool _videoUnderWay = false;
};

}  // namespace Zentrik
