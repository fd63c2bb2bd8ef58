#pragma once

#include "engine/runtime/Component.h"
#include "engine/tween/Tween.h"
#include "game/services/DailyBonusType.h"

#include <string>

namespace engine {
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace Zentrik {

// One day of the daily-bonus row: the streak day it stands for and the bonus it grants.
class DailyBonusButton : public engine::Component {
public:
    struct SceneData {
        int day = 1;
        DailyBonusType bonusType = DailyBonusType::money;
        int moneyBonus = 0;    // coins of a money bonus
        int upgradeBonus = 0;  // free levels of an upgrade bonus
        engine::UIImage* imageIcon = nullptr;
        engine::Text* text = nullptr;
        engine::UIImage* image = nullptr;
        std::string commonSprite;
        std::string selectedSprite;
    };
    // The icon, the text and the frame are required.
    void SetSceneData(const SceneData& data);

    int Day() const { return _scene.day; }
    engine::UIImage* ImageIcon() const { return _scene.imageIcon; }
    engine::Text* TextValue() const { return _scene.text; }

    // Today's button: grows to 0.55 over 0.35 s and takes the selected frame.
    void SelectBonus();
    // Coins, or free levels of the bonus's upgrade.
    void GetReward();
    // `upgradeBonus` levels of the upgrade of `type`, none above 100.
    void BonusUpgrade(DailyBonusType type);

    void Awake() override;
    // Back to rest: scale 0.5 and the common frame.
    void OnDisable() override;

private:
    SceneData _scene;
    engine::Tween _scale;
    engine::RectTransform* _rectTransform = nullptr;
};

}  // namespace Zentrik
