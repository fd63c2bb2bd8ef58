#include "game/core/Claw.h"

#include "engine/input/TouchService.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/core/BackgroundBlock.h"
#include "game/core/BlockController.h"
#include "game/core/Core.h"
#include "game/core/GetScreenBorder.h"
#include "game/core/PlayEffect.h"
#include "game/core/SessionController.h"
#include "game/core/Toy.h"
#include "game/core/ToyController.h"
#include "game/core/UpgradeController.h"
#include "game/screens/MainUI.h"
#include "game/screens/ReviveUI.h"
#include "game/screens/TutorialUI.h"
#include "game/screens/UIController.h"
#include "game/services/StorageModule.h"
#include "platform/Haptics.h"

#include <algorithm>

namespace Zentrik {

void Claw::SetSceneData(SceneData data) {
    _LineRenderer = data.lineRenderer;
    _contactPoint1 = data.contactPoint1;
    _contactPoint2 = data.contactPoint2;
    claw = data.claw;
    _animator = data.animator;
    _rightClaw = data.rightClaw;
    _leftClaw = data.leftClaw;
    _centerClaw = data.centerClaw;
    _fishClaw = data.fishClaw;
    _goldenFishSprite = std::move(data.goldenFishSprite);
    _defaultFishSprite = std::move(data.defaultFishSprite);
    _commonSkin = std::move(data.commonSkin);
    _goldSkin = std::move(data.goldSkin);
    _alarmBulb = data.alarmBulb;
    _bulbBlink = data.bulbBlink;
    _flyFishesMainMenu = data.flyFishesMainMenu;
}

void Claw::Init() {
    engine::Camera* camera = engine::Camera::Main();
    _clawStartPosY = camera != nullptr ? camera->GetTransform()->Position().y : 0.0f;
    _borderPoint = GetScreenBorder::GetScreenBorderAt(GetTransform()->Position().z);
    _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    _collider2D = GetComponent<engine::Collider2D>();
    _subscriptions.clear();
    if (ToyController* toys = Core::Toys())
        _subscriptions.push_back(toys->AllToysCaught.Scoped(this, &Claw::GoUp));
    if (UIController* ui = Core::UI(); ui != nullptr && ui->ReviveScreen() != nullptr) {
        _subscriptions.push_back(ui->ReviveScreen()->ShowGroup().Scoped(this, &Claw::PauseClawUp));
    }
    if (SessionController::HasInstance()) {
        SessionController* session = SessionController::Instance();
        _subscriptions.push_back(session->SessionRevived.Scoped(this, &Claw::ResumeClawUp));
        _subscriptions.push_back(session->SessionReviveFail.Scoped(this, &Claw::OnReviveFail));
    }
    _subscriptions.push_back(engine::TouchService::TouchStarted().Scoped(this, &Claw::OnTouchStart));
    _subscriptions.push_back(engine::TouchService::TouchHeld().Scoped(this, &Claw::OnTouchDown));
}

float Claw::TouchWorldX(engine::Vector2 screen) const {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return 0.0f;
    // Touches come top-left based; the camera counts pixels from the bottom.
    engine::Vector3 point{screen.x, static_cast<float>(engine::Screen::Height()) - screen.y, kTouchDistance};
    return camera->ScreenToWorldPoint(point).x;
}

void Claw::OnTouchStart(engine::Vector2 screen) {
    _xMouseStart = TouchWorldX(screen);
    if (claw != nullptr) _xClawStart = claw->Position().x;
    if (_flyFishesMainMenu != nullptr) _flyFishesMainMenu->SetActive(false);
}

void Claw::OnTouchDown(engine::Vector2 screen) {
    switch (_state) {
        case ClawState::idle: {
            UIController* ui = Core::UI();
            if (ui != nullptr && ui->CurrentGroup() != nullptr &&
                ui->CurrentGroup() == static_cast<UIGoup*>(ui->MainScreen())) {
                GoDown();
            }
            return;
        }
        case ClawState::rollingUpFast:
            return;
        case ClawState::rolling:
        case ClawState::catching: {
            if (claw == nullptr) return;
            _xOffset = TouchWorldX(screen) - _xMouseStart;
            float target = std::clamp(_xClawStart + 2.0f * _xOffset, -_borderPoint, _borderPoint);
            engine::TransformTweens::MoveX(claw, target, 0.1f);
            return;
        }
    }
}

void Claw::AssignCameraPos() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    engine::Transform* transform = camera->GetTransform();
    engine::Vector3 position = transform->Position();
    transform->SetPosition({position.x, _newClawPosY, position.z});
}

void Claw::GoUp(bool fast) {
    StartRoutine(GoUpRoutine(fast));
}

void Claw::GoDown() {
    StartRoutine(DropRoutine());
}

engine::Routine Claw::DropRoutine() {
    SessionController* session = SessionController::HasInstance() ? SessionController::Instance() : nullptr;
    if (session != nullptr) {
        session->StartSession();
        session->SetSessionCounter(session->SessionCounter() + 1);
    }
    UIController* ui = Core::UI();
    float hideDelay = ui != nullptr && ui->MainScreen() != nullptr ? ui->MainScreen()->HideDelay() : 0.0f;
    co_await engine::WaitForSeconds(hideDelay * 0.35f);

    PlayEffect("go_down");
    if (_animator != nullptr) _animator->SetTrigger("idle");
    _state = ClawState::rolling;
    BlockController* blocks = Core::Blocks();
    UpgradeController* upgrades = Core::Upgrades();
    int d = upgrades != nullptr ? upgrades->DepthUpgrade().Value() : 0;
    float targetY = _newClawPosY;
    if (blocks != nullptr && d >= 0 && static_cast<size_t>(d) < blocks->Blocks().size()) {
        targetY = blocks->Blocks()[static_cast<size_t>(d)]->GetTransform()->Position().y;
    } else {
        engine::Log::Error(engine::Log::Format("Claw: no block {0} to drop to; the claw stays at the top", d),
                           this);
    }
    if (ToyController* toys = Core::Toys()) toys->InitNeedToCaught();
    engine::Tween::Number(0.0, targetY, kDropDuration,
                          [this](double value) { CalculateClawPos(float(value)); })
        .SetEase(engine::Ease::InOutCirc)
        .SetTarget(this);
    co_await engine::WaitForSeconds(0.2f);

    if (_animator != nullptr) _animator->SetEnabled(false);
    co_await engine::WaitForSeconds(2.0f);

    _state = ClawState::catching;
    GoUp(false);
    ShowTutorial();
}

engine::Routine Claw::GoUpRoutine(bool fast) {
    if (!fast) {
        EnableCollider(true);
        _rollingUp = engine::Tween::Number(_newClawPosY, _clawStartPosY, kAscentSpeed,
                                           [this](double value) { CalculateClawPos(float(value)); })
                         .SetSpeedBased()
                         .SetEase(engine::Ease::Linear)
                         .SetTarget(this)
                         .OnComplete([this] { ReachedTop(); });
        co_return;
    }
    _state = ClawState::rollingUpFast;
    EnableCollider(false);
    _rollingUp.Kill();
    co_await engine::WaitForSeconds(0.5f);
    if (claw != nullptr) engine::TransformTweens::MoveX(claw, 0.0f, kFastAscentDuration);
    engine::Tween::Number(_newClawPosY, _clawStartPosY, kFastAscentDuration,
                          [this](double value) { CalculateClawPos(float(value)); })
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(this)
        .OnComplete([this] {
            if (_animator != nullptr) {
                _animator->SetEnabled(true);
                _animator->SetTrigger("move");
            }
            if (ToyController* toys = Core::Toys()) toys->CollectToys();
        });
}

void Claw::ReachedTop() {
    if (ToyController* toys = Core::Toys()) toys->CollectToys();
    EnableCollider(false);
    if (claw != nullptr) engine::TransformTweens::MoveX(claw, 0.0f, 0.2f);
    if (_animator != nullptr) {
        _animator->SetEnabled(true);
        _animator->SetTrigger("move");
    }
}

void Claw::PauseClawUp(UIGoup* group) {
    (void)group;
    EnableCollider(false);
    _rollingUp.Pause();
}

void Claw::ResumeClawUp() {
    EnableCollider(true);
    _rollingUp.Play();
}

void Claw::OnReviveFail() {
    platform::Haptics::Play(platform::HapticType::Failure);
    engine::TransformTweens::PunchPosition(GetTransform(), {1.0f, 0.0f, 0.0f}, 0.2f, 15, 1.0f);
    if (ToyController* toys = Core::Toys()) {
        std::vector<Toy*>& caught = toys->CaughtToys();
        int k = std::min(toys->DropToysCount(), static_cast<int>(caught.size()));
        for (int i = 0; i < k; ++i) {
            Toy* toy = caught.back();
            toy->DropToy();
            caught.pop_back();
        }
    }
    PlayEffect("toy_fall");
    GoUp(true);
}

void Claw::EnableGoldenMode(bool enable) {
    _isGolden = enable;
    if (enable) {
        if (_fishClaw != nullptr) _fishClaw->SetSprite(_goldenFishSprite);
        ChangeSkin(_goldSkin);
        if (_alarmBulb != nullptr) {
            _alarmBulb->SetActive(true);
            engine::TransformTweens::ScaleX(_alarmBulb->GetTransform(), 1.0f, 0.25f);
        }
        if (_bulbBlink != nullptr) {
            engine::SpriteRenderer* blink = _bulbBlink;
            engine::Tween::ToAlpha([blink] { return blink->GetColor(); },
                                   [blink](engine::Color colour) { blink->SetColor(colour); }, 0.8f, 0.4f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetId("bulb")
                .SetTarget(blink);
        }
        return;
    }
    if (_fishClaw != nullptr) _fishClaw->SetSprite(_defaultFishSprite);
    engine::Tween::Kill("bulb");
    ChangeSkin(_commonSkin);
    if (_alarmBulb != nullptr) {
        engine::GameObject* bulb = _alarmBulb;
        engine::TransformTweens::ScaleX(bulb->GetTransform(), 0.0f, 0.25f).OnComplete([bulb] {
            bulb->SetActive(false);
        });
    }
}

void Claw::ChangeSkin(const ClawSkin& skin) {
    if (_rightClaw != nullptr) _rightClaw->SetSprite(skin.RightClaw);
    if (_leftClaw != nullptr) _leftClaw->SetSprite(skin.LeftClaw);
    if (_centerClaw != nullptr) _centerClaw->SetSprite(skin.CenterClaw);
}

void Claw::EnableCollider(bool enable) {
    if (_collider2D != nullptr) _collider2D->SetEnabled(enable);
}

void Claw::ShowTutorial() {
    if (!Orvex::StorageModule::GetValue<bool>("tutorial_time", true)) return;
    Orvex::StorageModule::SetValue<bool>("tutorial_time", false);
    PauseClawUp(nullptr);
    UIController* ui = Core::UI();
    if (ui != nullptr && ui->TutorialUi() != nullptr) ui->TutorialUi()->Show();
}

void Claw::LateUpdate() {
    if (_LineRenderer == nullptr || _contactPoint1 == nullptr || _contactPoint2 == nullptr) return;
    if (_LineRenderer->PositionCount() < 2) _LineRenderer->SetPositionCount(2);
    _LineRenderer->SetPosition(0, _contactPoint1->Position());
    _LineRenderer->SetPosition(1, _contactPoint2->Position());
}

}  // namespace Zentrik
