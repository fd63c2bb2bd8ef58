/*
 * Shows the settings panel and passes its switches on to the audio layer and the haptics service.
 * Show reads both services again, so the local flags and the images match them even after a change
 * made elsewhere. Each toggle flips its flag, hands it to the service and redraws its image. The
 * link buttons go to the link opener, the social ones after an analytics event.
 */
#include "game/screens/SettingsUI.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/CanvasGroup.h"
#include "engine/widgets/UIImage.h"
#include "engine/widgets/WidgetTweens.h"
#include "game/audio/AudioControllerBase.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/ServiceProvider.h"
#include "platform/Haptics.h"
#include "platform/LinkOpener.h"

namespace Zentrik {

namespace {

constexpr float kFadeSeconds = 0.15f;

void SendClick(const char* event) {
    // Without an analytics provider the event is dropped and the caller still opens its link.
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent(event);
}

}  // namespace

void SettingsUI::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.canvasGroup != nullptr);
    ENGINE_ASSERT(data.imageSoundButton != nullptr);
    ENGINE_ASSERT(data.imageVibroButton != nullptr);
    _scene = data;
}

void SettingsUI::Reset() {
    // Cancels a fade-out in progress, whose completion would otherwise deactivate a panel that has
    // just been reopened.
    _hide.Kill();
    GetGameObject()->SetActive(false);
    // Show fades from here, so the panel starts out fully transparent each time.
    _scene.canvasGroup->SetAlpha(0.0f);
}

void SettingsUI::Show() {
    Reset();
    GetGameObject()->SetActive(true);
    engine::WidgetTweens::Fade(_scene.canvasGroup, 1.0f, kFadeSeconds);
    _isMute = !Quillmoss::Audio::AudioControllerBase::IsEnabledSounds();
    _isVibro = platform::Haptics::IsEnabled();
    RefreshSoundImage();
    RefreshVibroImage();
}

void SettingsUI::Hide() {
    _hide = engine::WidgetTweens::Fade(_scene.canvasGroup, 0.0f, kFadeSeconds).OnComplete([this] {
        GetGameObject()->SetActive(false);
    });
}

void SettingsUI::Mute() {
    _isMute = !_isMute;
    Quillmoss::Audio::AudioControllerBase::MuteAllStreams(_isMute, true);
    RefreshSoundImage();
    _isSoundMuted = _isMute;
}

void SettingsUI::MuteVibro() {
    _isVibro = !_isVibro;
    platform::Haptics::SetEnabled(_isVibro);
    RefreshVibroImage();
    // Played after SetEnabled, when the service has already been told to allow haptics.
    if (_isVibro) platform::Haptics::Play(platform::HapticType::HeavyImpact);
}

void SettingsUI::OpenInstagram() {
    SendClick("instargram_button_click");
    platform::LinkOpener::Open(_scene.instagramPage);
}

void SettingsUI::OpenFacebook() {
    SendClick("fb_button_click");
    platform::LinkOpener::Open(_scene.facebookPage);
}

void SettingsUI::Rate() {
    platform::LinkOpener::Open(_scene.storeLink);
}

void SettingsUI::RefreshSoundImage() {
    _scene.imageSoundButton->SetSprite(_isMute ? _scene.soundOff : _scene.soundOn);
}

void SettingsUI::RefreshVibroImage() {
    // This flag is true when vibration is on, the reverse of _isMute, so the two sprites are
    // chosen in the opposite order.
    _scene.imageVibroButton->SetSprite(_isVibro ? _scene.vibroOn : _scene.vibroOff);
}

}  // namespace Zentrik
