/*
 * Runs a looping highlight tween governed by two separate states: whether playing was asked for,
 * and whether a tween is alive. Play and Stop change the request, while enabling and disabling
 * only start or kill the tween.
 */
#include "game/core/UIShiny.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetTweens.h"

namespace Zentrik {

void UIShiny::Play() {
    if (_playing) return;
    _playing = true;
    if (IsActiveAndEnabled()) StartSweep();
}

void UIShiny::Stop() {
    _playing = false;
    _sweep.Kill();
}

void UIShiny::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.highlight != nullptr);
    _scene = data;
}

void UIShiny::OnEnable() {
    if (_playing && !IsSweeping()) StartSweep();
}

void UIShiny::OnDisable() {
    // _playing stays set, so the next OnEnable starts the sweep again.
    _sweep.Kill();
}

void UIShiny::StartSweep() {
    // Reset also hides the stripe, so it must come before the activation below.
    Reset();
    _scene.highlight->GetGameObject()->SetActive(true);
    const float half = _scene.sweepWidth * 0.5f;
    // With the default width of 400 the stripe runs from -200 to 200 in 0.8 s, rests there for 1.6
    // s, then the loop restarts from the left.
    _sweep = engine::Sequence::Create()
                 .Append(engine::WidgetTweens::AnchorPosX(_scene.highlight, half, _scene.duration)
                             .SetEase(engine::Ease::InOutSine))
                 .AppendInterval(_scene.interval)
                 .SetLoops(-1, engine::LoopType::Restart);
    _sweep.SetTarget(this);
}

void UIShiny::Reset() {
    engine::Vector2 position = _scene.highlight->AnchoredPosition();
    position.x = -_scene.sweepWidth * 0.5f;
    _scene.highlight->SetAnchoredPosition(position);
    _scene.highlight->GetGameObject()->SetActive(false);
}

}  // namespace Zentrik
