#pragma once

#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
class UIImage;
}  // namespace engine

namespace Zentrik {

class DailyBonusButton;

// The once-a-day screen of the consecutive-days streak; shown at launch, once per streak day.
class DailyBonusUI : public UIGoup {
public:
    struct SceneData {
        engine::CanvasGroup* dailyBonusGroup = nullptr;
        std::vector<DailyBonusButton*> dailyBonusButton{};  // the day buttons, in scene order
        engine::GameObject* claimScreen = nullptr;
        engine::UIImage* claimIcon = nullptr;
        engine::Text* claimValue = nullptr;
        engine::Text* winText = nullptr;
        engine::Button* continueButton = nullptr;
        engine::Button* collectButton = nullptr;
    };
    // Every reference is required.
    void SetSceneData(const SceneData& data);

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    // Reads the streak day last shown; binds continue (ContinueToGame) and collect (the claim).
    void Initialize() override;
    // Nothing when this streak day's bonus was already collected; else fades in over 1 s.
    void Show() override;
    void Hide() override;
    void Reset() override;

    // Selects the button of today's streak day (the last one when several match); a streak past the
    // last button's day selects the last button.
    void FindCurrentBonus();
    // Collect: the cheer, today's bonus on the claim panel, and the bonus granted, once per showing;
    // only then is the streak day recorded as shown ("ExConsecutiveDays").
    void ShowClaimScreen();
    // Continue: back to the offline earnings when coins earned away still wait to be claimed (the
    // launch shows this screen over them), else to the main screen.
    void ContinueToGame();
    // Today's button; null when no button has today's day.
    DailyBonusButton* CurrentBonus() const { return _currentBonus; }

private:
    engine::Event<UIGoup*> _showGroup;
    SceneData _scene;
    engine::Tween _hide;
    int _dayCount = -1;
    bool _claimed = false;
    DailyBonusButton* _currentBonus = nullptr;
    std::vector<std::string> _winTexts{"SWEET!", "OH MY", "OOH YEAH!", "YAY!"};
};

}  // namespace Zentrik
