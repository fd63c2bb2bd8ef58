/*
 * Carries the claw through one dive as a chain of routines and tweens. A held touch on the main
 * screen starts the drop, which hands over to the slow ascent; that one ends at the top or is
 * replaced by the fast ascent, and both endings collect the toys. The vertical tweens write only a
 * height number, which Core's FixedUpdate passes to the camera, while steering moves the claw body
 * sideways. SetSceneData must run before Init, because Init connects the touch handlers that use
 * the scene references.
 */
#include "game/core/Claw.h"

#include "engine/input/TouchService.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Assert.h"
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
    ENGINE_ASSERT(data.lineRenderer != nullptr);
    ENGINE_ASSERT(data.contactPoint1 != nullptr);
    ENGINE_ASSERT(data.contactPoint2 != nullptr);
    ENGINE_ASSERT(data.claw != nullptr);
    ENGINE_ASSERT(data.rightClaw != nullptr);
    ENGINE_ASSERT(data.leftClaw != nullptr);
    ENGINE_ASSERT(data.centerClaw != nullptr);
    ENGINE_ASSERT(data.fishClaw != nullptr);
    ENGINE_ASSERT(data.alarmBulb != nullptr);
    ENGINE_ASSERT(data.bulbBlink != nullptr);
    ENGINE_ASSERT(data.flyFishesMainMenu != nullptr);
    _scene = std::move(data);
}

void Claw::Init() {
    engine::Camera* camera = engine::Camera::Main();
    _clawStartPosY = camera != nullptr ? camera->GetTransform()->Position().y : 0.0f;
    _borderPoint = GetScreenBorder::GetScreenBorderAt(GetTransform()->Position().z);
    _rigidbody2D = GetComponent<engine::Rigidbody2D>();
    _collider2D = GetComponent<engine::Collider2D>();
    // Emptying the list first keeps a repeated Init from adding a second set of subscriptions to
    // it.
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

// Y is flipped before the conversion: on a screen 1920 pixels high, a touch at 500 becomes 1420.
// Without a main camera the result is 0.
float Claw::TouchWorldX(engine::Vector2 screen) const {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return 0.0f;
    // Touches come top-left based; the camera counts pixels from the bottom.
    engine::Vector3 point{screen.x, static_cast<float>(engine::Screen::Height()) - screen.y, kTouchDistance};
    return camera->ScreenToWorldPoint(point).x;
}

void Claw::OnTouchStart(engine::Vector2 screen) {
    // The finger's and the claw's X are recorded together, so a drag is measured from where this
    // touch began and not from the previous frame.
    _xMouseStart = TouchWorldX(screen);
    _xClawStart = _scene.claw->Position().x;
    _scene.flyFishesMainMenu->SetActive(false);
}

void Claw::OnTouchDown(engine::Vector2 screen) {
    switch (_state) {
        case ClawState::idle: {
            UIController* ui = Core::UI();
            // A held finger starts a drop only while the main screen is the current group; without
            // a UI or a current group nothing happens.
            if (ui != nullptr && ui->CurrentGroup() != nullptr &&
                ui->CurrentGroup() == static_cast<UIGoup*>(ui->MainScreen())) {
                GoDown();
            }
            return;
        }
        // Steering is ignored during the fast ascent, whose own tween brings the claw back to X 0.
        case ClawState::rollingUpFast:
            return;
        case ClawState::rolling:
        case ClawState::catching: {
            _xOffset = TouchWorldX(screen) - _xMouseStart;
            // Finger travel counts double: a claw that started at 0.5 with the finger moved 0.4 to
            // the right aims for 1.3, and a border of 1.2 cuts that to 1.2. The border must not be
            // negative, since std::clamp needs its lower bound not to exceed the upper.
            float target = std::clamp(_xClawStart + 2.0f * _xOffset, -_borderPoint, _borderPoint);
            engine::TransformTweens::MoveX(_scene.claw, target, 0.1f);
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

// Runs the whole descent: waits 35 percent of the main screen's hide delay, starts the plunge
// tween, then waits 0.2 s and 2.0 s more. The plunge takes 1.5 s of those 2.2 s, so the claw rests
// for about 0.7 s before the ascent.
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
    if (_scene.animator != nullptr) _scene.animator->SetTrigger("idle");
    _state = ClawState::rolling;
    BlockController* blocks = Core::Blocks();
    UpgradeController* upgrades = Core::Upgrades();
    int d = upgrades != nullptr ? upgrades->DepthUpgrade().Value() : 0;
    float targetY = _newClawPosY;
    // Blocks are counted from 0, so a depth value of 3 needs at least four of them; otherwise the
    // target stays at the current height.
    if (blocks != nullptr && d >= 0 && static_cast<size_t>(d) < blocks->BlockCount()) {
        targetY = blocks->BlockY(static_cast<size_t>(d));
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

    // The animator stays off until the claw is back at the top, where both ascents enable it
    // before setting the "move" trigger.
    if (_scene.animator != nullptr) _scene.animator->SetEnabled(false);
    co_await engine::WaitForSeconds(2.0f);

    _state = ClawState::catching;
    // The ascent is requested before the tutorial, because ShowTutorial pauses the _rollingUp
    // tween that GoUpRoutine creates.
    GoUp(false);
    ShowTutorial();
}

engine::Routine Claw::GoUpRoutine(bool fast) {
    if (!fast) {
        EnableCollider(true);
        // Being speed based, the tween reads kAscentSpeed as units per second and not as a
        // duration: a climb from -35 to 0 takes 10 s.
        _rollingUp = engine::Tween::Number(_newClawPosY, _clawStartPosY, kAscentSpeed,
                                           [this](double value) { CalculateClawPos(float(value)); })
                         .SetSpeedBased()
                         .SetEase(engine::Ease::Linear)
                         .SetTarget(this)
                         .OnComplete([this] { ReachedTop(); });
        co_return;
    }
    // The state changes before the wait, so steering stops at once and not half a second later.
    _state = ClawState::rollingUpFast;
    EnableCollider(false);
    // The slow tween has to go before the fast one starts; otherwise both would write the height,
    // and the slow one's completion would call CollectToys as well.
    _rollingUp.Kill();
    co_await engine::WaitForSeconds(0.5f);
    engine::TransformTweens::MoveX(_scene.claw, 0.0f, kFastAscentDuration);
    engine::Tween::Number(_newClawPosY, _clawStartPosY, kFastAscentDuration,
                          [this](double value) { CalculateClawPos(float(value)); })
        .SetEase(engine::Ease::InOutSine)
        .SetTarget(this)
        .OnComplete([this] {
            if (_scene.animator != nullptr) {
                _scene.animator->SetEnabled(true);
                _scene.animator->SetTrigger("move");
            }
            if (ToyController* toys = Core::Toys()) toys->CollectToys();
        });
}

// Ends the slow ascent only. The fast one has its own completion callback, which needs no collider
// step because GoUpRoutine has already switched it off.
void Claw::ReachedTop() {
    if (ToyController* toys = Core::Toys()) toys->CollectToys();
    EnableCollider(false);
    engine::TransformTweens::MoveX(_scene.claw, 0.0f, 0.2f);
    if (_scene.animator != nullptr) {
        _scene.animator->SetEnabled(true);
        _scene.animator->SetTrigger("move");
    }
}

void Claw::PauseClawUp(UIGoup* group) {
    (void)group;
    // Catching stops together with the movement, because toys that walk into a waiting claw would
    // otherwise still touch an active collider.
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
        // Taking the smaller count keeps the loop from popping an empty list: with 5 toys to drop
        // and 3 caught, 3 are dropped.
        int k = std::min(toys->DropToysCount(), static_cast<int>(caught.size()));
        for (int i = 0; i < k; ++i) {
            Toy* toy = caught.back();
            toy->DropToy();
            caught.pop_back();
        }
    }
    PlayEffect("toy_fall");
    // The ascent starts after the loop, so the dropped toys have left the caught list by the time
    // CollectToys runs at the top.
    GoUp(true);
}

void Claw::EnableGoldenMode(bool enable) {
    _isGolden = enable;
    if (enable) {
        _scene.fishClaw->SetSprite(_scene.goldenFishSprite);
        ChangeSkin(_scene.goldSkin);
        _scene.alarmBulb->SetActive(true);
        engine::TransformTweens::ScaleX(_scene.alarmBulb->GetTransform(), 1.0f, 0.25f);
        engine::SpriteRenderer* blink = _scene.bulbBlink;
        // The blink repeats without end, so it carries the id "bulb", by which the other branch
        // kills it. The lambdas hold the renderer's pointer and not the claw.
        engine::Tween::ToAlpha([blink] { return blink->GetColor(); },
                               [blink](engine::Color colour) { blink->SetColor(colour); }, 0.8f, 0.4f)
            .SetLoops(-1, engine::LoopType::Yoyo)
            .SetId("bulb")
            .SetTarget(blink);
        return;
    }
    _scene.fishClaw->SetSprite(_scene.defaultFishSprite);
    engine::Tween::Kill("bulb");
    ChangeSkin(_scene.commonSkin);
    engine::GameObject* bulb = _scene.alarmBulb;
    // The bulb is deactivated only when the 0.25 s shrink has finished; doing it at once would
    // hide the shrink.
    engine::TransformTweens::ScaleX(bulb->GetTransform(), 0.0f, 0.25f).OnComplete([bulb] {
        bulb->SetActive(false);
    });
}

void Claw::ChangeSkin(const ClawSkin& skin) {
    _scene.rightClaw->SetSprite(skin.RightClaw);
    _scene.leftClaw->SetSprite(skin.LeftClaw);
    _scene.centerClaw->SetSprite(skin.CenterClaw);
}

void Claw::EnableCollider(bool enable) {
    // The pointer is null until Init has looked the collider up, and a call before that changes
    // nothing.
    if (_collider2D != nullptr) _collider2D->SetEnabled(enable);
}

void Claw::ShowTutorial() {
    if (!Orvex::StorageModule::GetValue<bool>("tutorial_time", true)) return;
    // The flag is cleared before the pause, so later drops return at the check above and their
    // ascent is not interrupted.
    Orvex::StorageModule::SetValue<bool>("tutorial_time", false);
    PauseClawUp(nullptr);
    UIController* ui = Core::UI();
    if (ui != nullptr && ui->TutorialUi() != nullptr) ui->TutorialUi()->Show();
}

void Claw::LateUpdate() {
    engine::LineRenderer* line = _scene.lineRenderer;
    // Both indices must exist before they are written, so the line is first given its two points,
    // one for each contact.
    if (line->PositionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, _scene.contactPoint1->Position());
    line->SetPosition(1, _scene.contactPoint2->Position());
}

}  // namespace Zentrik
