#include "game/screens/DailyBonusButton.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"
#include "game/core/Core.h"
#include "game/core/MoneyController.h"
#include "game/core/Upgrade.h"
#include "game/core/UpgradeController.h"

namespace Zentrik {

namespace {

constexpr int kTopLevel = 100;

}  // namespace

void DailyBonusButton::SetSceneData(const SceneData& data) {
    _day = data.day;
    _bonusType = data.bonusType;
    _moneyBonus = data.moneyBonus;
    _upgradeBonus = data.upgradeBonus;
    _imageIcon = data.imageIcon;
    _text = data.text;
    _image = data.image;
    _commonSprite = data.commonSprite;
    _selectedSprite = data.selectedSprite;
}

void DailyBonusButton::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
}

void DailyBonusButton::SelectBonus() {
    _scale = engine::TransformTweens::Scale(GetTransform(), 0.55f, 0.35f);
    if (_image != nullptr) _image->SetSprite(_selectedSprite);
}

void DailyBonusButton::OnDisable() {
    _scale.Kill();
    GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    if (_image != nullptr) _image->SetSprite(_commonSprite);
}

void DailyBonusButton::GetReward() {
    if (_bonusType == DailyBonusType::money) {
        MoneyController::AddMoney(_moneyBonus);
        return;
    }
    BonusUpgrade(_bonusType);
}

void DailyBonusButton::BonusUpgrade(DailyBonusType type) {
    UpgradeController* upgrades = Core::Upgrades();
    Upgrade& upgrade = type == DailyBonusType::depth  ? upgrades->DepthUpgrade()
                       : type == DailyBonusType::toys ? upgrades->ToyCountUpgrade()
                                                      : upgrades->OfflineEarningUpgrade();
    for (int i = 0; i < _upgradeBonus; ++i) {
        if (upgrade.Level >= kTopLevel) break;
        ++upgrade.Level;
        // A deeper claw needs its target block to exist.
        if (type == DailyBonusType::depth) upgrades->AddDepthBlocks();
    }
    upgrades->UpdateStorage();
    upgrades->UpdateView();
    if (type == DailyBonusType::offline) upgrades->UpdateCoinsPerSec();
}

}  // namespace Zentrik
