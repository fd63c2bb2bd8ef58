#include "game/screens/TutorialUI.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"

namespace Zentrik {

void TutorialUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.tutorialGroup != nullptr);
    ENGINE_ASSERT(data.exitButton != nullptr);
    _scene = data;
}

void TutorialUI::Init() {
    _scene.exitButton->OnClick().Subscribe(this, &TutorialUI::Hide);
}

void TutorialUI::Show() {
    GetGameObject()->SetActive(true);
    engine::WidgetTweens::Fade(_scene.tutorialGroup, 1.0f, 0.15f).OnComplete([] {
        engine::Time::SetTimeScale(0.0f);
    });
}

void TutorialUI::Hide() {
    engine::Time::SetTimeScale(1.0f);
    engine::WidgetTweens::Fade(_scene.tutorialGroup, 0.0f, 0.15f).OnComplete([this] {
        Core::Calw()->ResumeClawUp();
        GetGameObject()->SetActive(false);
    });
}

}  // namespace Zentrik
