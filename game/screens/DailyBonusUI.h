#pragma once

#include "engine/runtime/Event.h"
#include "engine/tween/Tween.h"
#include "game/screens/UIGoup.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
}  // namespace engine

namespace Zentrik {

// The once-a-day screen of the consecutive-days streak; shown at launch, once per streak day.
class DailyBonusUI : public UIGoup {
public:
    struct SceneData {
        engine::CanvasGroup* dailyBonusGroup = nullptr;
        engine::GameObject* claimScreen = nullptr;
        engine::Button* continueButton = nullptr;
        engine::Button* collectButton = nullptr;
    };
    void SetSceneData(const SceneData& data);

    engine::Event<UIGoup*>& ShowGroup() override { return _showGroup; }
    // Reads the streak day last shown; binds continue to the main screen.
    void Initialize() override;
    // Nothing when this streak day was already shown; else records it and fades in over 1 s.
    void Show() override;
    void Hide() override;
    void Reset() override;

private:
    engine::Event<UIGoup*> _showGroup;
    engine::CanvasGroup* _dailyBonusGroup = nullptr;
    engine::GameObject* _claimScreen = nullptr;
    engine::Button* _continueButton = nullptr;
    engine::Button* _collectButton = nullptr;
    engine::Tween _hide;
    int _dayCount = -1;
};

}  // namespace Zentrik
