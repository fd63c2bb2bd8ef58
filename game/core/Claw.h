#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/core/ClawSkin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animator;
class Collider2D;
class GameObject;
class LineRenderer;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Zentrik {

class UIGoup;

// The player's claw: a touch on the main screen drops it to the depth upgrade's block, it rests,
// then reels up at 3.5 units per second while the finger steers it; full, or after a refused
// revive, it reels up fast. Its height is what the camera and the depth follow.
class Claw : public engine::Component {
public:
    enum class ClawState : int32_t { idle = 0, catching = 1, rolling = 2, rollingUpFast = 3 };

    // World units per second of the normal ascent.
    static constexpr float kAscentSpeed = 3.5f;
    // Seconds of the plunge and of the fast ascent.
    static constexpr float kDropDuration = 1.5f;
    static constexpr float kFastAscentDuration = 1.5f;
    // Distance from the camera at which touches are turned into world points.
    static constexpr float kTouchDistance = 40.0f;

    // References into the claw's scene objects. The object carrying this component carries the
    // Rigidbody2D and the trigger collider too, and is tagged "Claw".
    struct SceneData {
        engine::LineRenderer* lineRenderer = nullptr;
        engine::Transform* contactPoint1 = nullptr;
        engine::Transform* contactPoint2 = nullptr;
        engine::Transform* claw = nullptr;     // the moving body the finger steers
        engine::Animator* animator = nullptr;  // may be null: no drop and rise animations
        engine::SpriteRenderer* rightClaw = nullptr;
        engine::SpriteRenderer* leftClaw = nullptr;
        engine::SpriteRenderer* centerClaw = nullptr;
        engine::SpriteRenderer* fishClaw = nullptr;
        std::string goldenFishSprite;
        std::string defaultFishSprite;
        ClawSkin commonSkin;
        ClawSkin goldSkin;
        engine::GameObject* alarmBulb = nullptr;
        engine::SpriteRenderer* bulbBlink = nullptr;
        engine::GameObject* flyFishesMainMenu = nullptr;
    };
    // Every reference but the animator must be set.
    void SetSceneData(SceneData data);

    ClawState State() const { return _state; }
    void SetState(ClawState state) { _state = state; }
    // Height in world units (0 at start); the camera and the depth follow it.
    float NewClawPosY() const { return _newClawPosY; }
    // Height at the top of the shaft (the camera's when Init ran).
    float ClawStartPosY() const { return _clawStartPosY; }
    bool IsGolden() const { return _isGolden; }
    engine::Rigidbody2D* Rigidbody2D() const { return _rigidbody2D; }
    engine::Collider2D* Collider2D() const { return _collider2D; }
    // The claw's X stays within plus or minus this (half the field's width at its plane).
    float BorderPoint() const { return _borderPoint; }
    engine::Transform* ClawBody() const { return _scene.claw; }
    // The running normal ascent (empty once it completed or was killed).
    engine::Tween RollingUp() const { return _rollingUp; }

    // Start-up step: the top height, the border, the body and collider, and the subscriptions.
    void Init();
    // Touch gestures: a touch begins (screen pixels, top-left origin) / a finger is held.
    void OnTouchStart(engine::Vector2 screen);
    void OnTouchDown(engine::Vector2 screen);
    void CalculateClawPos(float value) { _newClawPosY = value; }
    // The main camera's Y = NewClawPosY.
    void AssignCameraPos();
    void GoUp(bool fast);
    void GoDown();
    // Catching off and the ascent paused (the revive offer, the tutorial); the group is ignored.
    void PauseClawUp(UIGoup* group);
    void ResumeClawUp();
    // Drops the last caught toys and reels up fast.
    void OnReviveFail();
    void EnableGoldenMode(bool enable);
    void ChangeSkin(const ClawSkin& skin);
    void EnableCollider(bool enable);
    // The first-drop tutorial, once per device.
    void ShowTutorial();

    void LateUpdate() override;

private:
    engine::Routine DropRoutine();
    engine::Routine GoUpRoutine(bool fast);
    void ReachedTop();
    float TouchWorldX(engine::Vector2 screen) const;

    SceneData _scene;
    float _newClawPosY = 0.0f;
    float _clawStartPosY = 0.0f;
    ClawState _state = ClawState::idle;
    engine::Tween _rollingUp;
    bool _isGolden = false;
    engine::Rigidbody2D* _rigidbody2D = nullptr;
    float _xOffset = 0.0f;
    float _xMouseStart = 0.0f;
    float _xClawStart = 0.0f;
    engine::Collider2D* _collider2D = nullptr;
    float _borderPoint = 0.0f;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Zentrik
