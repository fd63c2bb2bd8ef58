/*
 * Fades an overlay in, freezes game time once the fade completes, and on the exit click restores
 * time, fades out, resumes the claw and deactivates the object. SetSceneData must come before
 * Init, which binds through the stored button. Show and Hide each kill the other's tween, so the
 * last request wins.
 */
#include "game/screens/TutorialUI.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/core/Claw.h"
#include "game/core/Core.h"
#include "game/services/AdsProvider.h"
#include "game/services/ServiceProvider.h"

namespace Zentrik {

void TutorialUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.tutorialGroup != nullptr);
    ENGINE_ASSERT(data.exitButton != nullptr);
    _scene = data;
}

void TutorialUI::Init() {
    _scene.exitButton->OnClick().Subscribe(this, &TutorialUI::Hide);
}

namespace {

bool AdvertisementHoldsTime() {
    const Orvex::AdsProvider* ads = Orvex::ServiceProvider::Ads();
    return ads != nullptr && ads->AdIsOpen();
}

}  // namespace

void TutorialUI::Show() {
    _hide.Kill();
    GetGameObject()->SetActive(true);
    _show = engine::WidgetTweens::Fade(_scene.tutorialGroup, 1.0f, 0.15f).OnComplete([] {
        engine::Time::SetTimeScale(0.0f);
    });
}

void TutorialUI::Hide() {
    _show.Kill();
    // While an advertisement is open the time scale stays at 0; the ads provider sets it back to 1
    // when the advertisement closes.
    if (!AdvertisementHoldsTime()) engine::Time::SetTimeScale(1.0f);
    _hide.Kill();
    _hide = engine::WidgetTweens::Fade(_scene.tutorialGroup, 0.0f, 0.15f).OnComplete([this] {
        Core::Calw()->ResumeClawUp();
        GetGameObject()->SetActive(false);
    });
}

}  // namespace Zentrik
