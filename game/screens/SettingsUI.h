#pragma once

#include "engine/runtime/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace engine {
class CanvasGroup;
class UIImage;
}  // namespace engine

namespace Zentrik {

// The settings panel, shown over whatever group is current: the sound and vibration switches, the
// publisher's social pages and the game's store page. Every operation is bound to a button.
class SettingsUI : public engine::Component {
public:
    struct SceneData {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::UIImage* imageSoundButton = nullptr;
        engine::UIImage* imageVibroButton = nullptr;
        // Sprite names of the switches' two states.
        std::string soundOn{};
        std::string soundOff{};
        std::string vibroOn{};
        std::string vibroOff{};
        // Product settings; an empty or disallowed address is refused by the link opener and logged.
        std::string instagramPage{};
        std::string facebookPage{};
        std::string storeLink{};
    };
    // The group and both switch images are required.
    void SetSceneData(const SceneData& data);

    // Nothing to prepare: the switches are read when the panel is shown.
    void Init() {}
    // Fades in over 0.15 s and shows the switches as the audio layer and the haptics service stand.
    void Show();
    // Fades out over 0.15 s, then deactivates.
    void Hide();
    // Flips the sound switch; the audio layer saves the choice.
    void Mute();
    // Flips the vibration switch; switching it on plays one heavy-impact haptic.
    void MuteVibro();
    void OpenInstagram();
    void OpenFacebook();
    // The game's page in the store.
    void Rate();

    // The sound switch as last set through the panel, for other code.
    static bool IsSoundMuted() { return _isSoundMuted; }

private:
    void Reset();
    void RefreshSoundImage();
    void RefreshVibroImage();

    SceneData _scene;
    bool _isMute = false;
    bool _isVibro = true;
    engine::Tween _hide;
    static inline bool _isSoundMuted = false;
};

}  // namespace Zentrik
