#pragma once

#include "engine/runtime/Component.h"

#include <array>
#include <cstddef>

namespace engine {
class UIImage;
}

namespace Zentrik {

class DailyBonusUI;
class FinishUI;
class MainUI;
class OfflineUI;
class ReviveUI;
class ScoreUI;
class SettingsUI;
class TrophyUI;
class TutorialUI;
class UIGoup;

// Owns the game's seven full-screen groups, keeps exactly one of them current and lifts the dark
// start-up overlay once the game is up. Reached through Core::UI().
class UIController : public engine::Component {
public:
    static constexpr std::size_t kGroupCount = 7;
    // Fixed index of each screen in the groups.
    enum GroupIndex : std::size_t {
        kMainScreen = 0,
        kFinishScreen = 1,
        kScoreScreen = 2,
        kOfflineScreen = 3,
        kTrophyScreen = 4,
        kReviveScreen = 5,
        kDailyBonusUI = 6,
    };

    struct SceneData {
        // In GroupIndex order, each of the matching type. A group may be null: a scene may leave a
        // screen out, and its accessor then returns null.
        std::array<UIGoup*, kGroupCount> uiGroups{};
        engine::UIImage* fakeSplash = nullptr;  // the dark overlay over the start-up
        SettingsUI* settingsUi = nullptr;       // may be null: the game has no settings screen yet
        TutorialUI* tutorialUi = nullptr;
    };
    // The start-up overlay and the tutorial overlay are required.
    void SetSceneData(const SceneData& data);
    const SceneData& GetSceneData() const { return _scene; }

    // Once, from the game root's start-up: every group hooks UpdateUI and initialises, in index
    // order; then the tutorial overlay.
    void Init();
    // ShowGroup handler: hides every other active group and makes `groupType` current.
    void UpdateUI(UIGoup* groupType);
    // Fades the start-up overlay out over 0.25 s, then deactivates it.
    void DisableDark();

    // The groups; valid as long as the scene. Null before the scene data is set.
    MainUI* MainScreen() const;
    FinishUI* FinishScreen() const;
    ScoreUI* ScoreScreen() const;
    OfflineUI* OfflineScreen() const;
    TrophyUI* TrophyScreen() const;
    ReviveUI* ReviveScreen() const;
    Zentrik::DailyBonusUI* DailyBonusUI() const;
    // The group shown last; null before the first show.
    UIGoup* CurrentGroup() const { return _currentGroup; }
    TutorialUI* TutorialUi() const { return _scene.tutorialUi; }
    void SetTutorialUi(TutorialUI* tutorialUi) { _scene.tutorialUi = tutorialUi; }

private:
    SceneData _scene;
    UIGoup* _currentGroup = nullptr;
};

}  // namespace Zentrik
