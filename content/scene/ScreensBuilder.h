#pragma once

#include "content/scene/SceneAssets.h"
#include "game/core/UpgradeButton.h"

#include <vector>

namespace engine {
class GameObject;
class ParticleSystem;
class Scene;
class Text;
class Transform;
}  // namespace engine

namespace Orvex {
class DayBackgroundController;
}

namespace Zentrik {
class Claw;
class DailyBonusUI;
class FinishUI;
class GiftTimer;
class MainUI;
class OfflineUI;
class RateMe;
class ReviveUI;
class ScoreUI;
class SettingsUI;
class TrophyUI;
class TutorialUI;
class UIController;
}  // namespace Zentrik

namespace content {

// What the screens drive in the world: the particle systems under the camera, the claw the gift
// turns golden and the backdrop the score screen moves on.
struct ScreenEffects {
    engine::ParticleSystem* confetty = nullptr;
    engine::ParticleSystem* particleLeft = nullptr;
    engine::ParticleSystem* particleRight = nullptr;
    Zentrik::Claw* claw = nullptr;
    Orvex::DayBackgroundController* dayBackground = nullptr;
};

// What the screens hand to the wiring of the game root and the upgrades.
struct ScreenRefs {
    Zentrik::UIController* ui = nullptr;
    Zentrik::MainUI* main = nullptr;
    Zentrik::ScoreUI* score = nullptr;
    Zentrik::FinishUI* finish = nullptr;
    Zentrik::OfflineUI* offline = nullptr;
    Zentrik::TrophyUI* trophy = nullptr;
    Zentrik::ReviveUI* revive = nullptr;
    Zentrik::DailyBonusUI* dailyBonus = nullptr;
    Zentrik::TutorialUI* tutorial = nullptr;
    Zentrik::SettingsUI* settings = nullptr;
    Zentrik::GiftTimer* gift = nullptr;
    // Depth, toys, offline, in this order.
    std::vector<Zentrik::UpgradeButton> upgradeButtons;
    engine::Text* monsterCounter = nullptr;
    engine::GameObject* flyFishesMainMenu = nullptr;
};

// The UI canvas (1080 x 1920 reference) with the seven groups, the tutorial overlay, the dark
// start-up overlay and the UI controller that owns them.
class ScreensBuilder {
public:
    explicit ScreensBuilder(const SceneAssets& assets) : _assets(assets) {}
    ScreenRefs Build(engine::Scene& scene, const ScreenEffects& effects);

private:
    engine::Transform* Screen(const char* name, engine::Transform* canvas) const;
    void BuildMain(engine::Transform* canvas, ScreenRefs& refs) const;
    void BuildUpgrades(engine::Transform* parent, ScreenRefs& refs) const;
    void BuildScore(engine::Transform* canvas, const ScreenEffects& effects, ScreenRefs& refs) const;
    void BuildFinish(engine::Transform* canvas, const ScreenEffects& effects, ScreenRefs& refs) const;
    void BuildOffline(engine::Transform* canvas, ScreenRefs& refs) const;
    void BuildTrophy(engine::Transform* canvas, ScreenRefs& refs) const;
    void BuildRevive(engine::Transform* canvas, ScreenRefs& refs) const;
    void BuildDailyBonus(engine::Transform* canvas, ScreenRefs& refs) const;
    // The settings panel over the groups, and its gear on the main screen.
    void BuildSettings(engine::Transform* canvas, ScreenRefs& refs) const;
    // The follow-us drawer on the main screen, under the settings gear.
    void BuildFollowUs(const ScreenRefs& refs) const;
    // The reward wheel over the screens and the gift on the main screen.
    void BuildGift(engine::Transform* canvas, const ScreenEffects& effects, ScreenRefs& refs) const;
    void BuildTutorial(engine::Transform* canvas, ScreenRefs& refs) const;
    Zentrik::RateMe* BuildRateMe(engine::Transform* parent) const;
    // The price toys.json gives the kind `id`; 1 when it names none.
    int PriceOf(int id) const;

    const SceneAssets& _assets;
};

}  // namespace content
