#include "game/core/UIShiny.h"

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

void UIShiny::OnEnable() {
    if (_playing && !IsSweeping()) StartSweep();
}

void UIShiny::OnDisable() {
    _sweep.Kill();
}

void UIShiny::StartSweep() {
    if (_data.highlight == nullptr) return;
    Reset();
    _data.highlight->GetGameObject()->SetActive(true);
    const float half = _data.sweepWidth * 0.5f;
    _sweep = engine::Sequence::Create()
                 .Append(engine::WidgetTweens::AnchorPosX(_data.highlight, half, _data.duration)
                             .SetEase(engine::Ease::InOutSine))
                 .AppendInterval(_data.interval)
                 .SetLoops(-1, engine::LoopType::Restart);
    _sweep.SetTarget(this);
}

void UIShiny::Reset() {
    if (_data.highlight == nullptr) return;
    engine::Vector2 position = _data.highlight->AnchoredPosition();
    position.x = -_data.sweepWidth * 0.5f;
    _data.highlight->SetAnchoredPosition(position);
    _data.highlight->GetGameObject()->SetActive(false);
}

}  // namespace Zentrik
