/*
 * Marks the current day's button with a tween and a frame, and pays that day's bonus. The tween
 * handle is kept so that disabling the object can stop it before restoring the rest state. Paying
 * splits by type: coins are added directly, while levels are raised one by one through the upgrade
 * controller.
 */
#include "game/screens/DailyBonusButton.h"

#include "engine/runtime/Assert.h"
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
    ENGINE_ASSERT(data.imageIcon != nullptr);
    ENGINE_ASSERT(data.text != nullptr);
    ENGINE_ASSERT(data.image != nullptr);
    _scene = data;
}

void DailyBonusButton::Awake() {
    _rectTransform = GetComponent<engine::RectTransform>();
}

void DailyBonusButton::SelectBonus() {
    _scale = engine::TransformTweens::Scale(GetTransform(), 0.55f, 0.35f);
    _scene.image->SetSprite(_scene.selectedSprite);
}

void DailyBonusButton::OnDisable() {
    // Killed first, or a running tween could write its scale over the reset.
    _scale.Kill();
    GetTransform()->SetLocalScale({0.5f, 0.5f, 1.0f});
    _scene.image->SetSprite(_scene.commonSprite);
}

void DailyBonusButton::GetReward() {
    if (_scene.bonusType == DailyBonusType::money) {
        MoneyController::AddMoney(_scene.moneyBonus);
        return;
    }
    BonusUpgrade(_scene.bonusType);
}

// Any type other than depth and toys, money included, raises the offline-earning upgrade, so
// GetReward handles money first.
void DailyBonusButton::BonusUpgrade(DailyBonusType type) {
    UpgradeController* upgrades = Core::Upgrades();
    Upgrade& upgrade = type == DailyBonusType::depth  ? upgrades->DepthUpgrade()
                       : type == DailyBonusType::toys ? upgrades->ToyCountUpgrade()
                                                      : upgrades->OfflineEarningUpgrade();
    // The cap is tested before each raise: from level 98 a bonus of 5 gives two levels and stops
    // at 100.
    for (int i = 0; i < _scene.upgradeBonus; ++i) {
        if (upgrade.Level >= kTopLevel) break;
        ++upgrade.Level;
        // The blocks are appended for the stored level, so each raised level is stored first.
        upgrades->UpdateStorage();
        if (type == DailyBonusType::depth) upgrades->AddDepthBlocks();
    }
    upgrades->UpdateStorage();
    upgrades->UpdateView();
    if (type == DailyBonusType::offline) upgrades->UpdateCoinsPerSec();
}

}  // namespace Zentrik
