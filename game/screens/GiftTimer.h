#pragma once

#include "engine/runtime/Component.h"

#include <string>

namespace engine {
class Button;
class Text;
class Transform;
}  // namespace engine

namespace Zentrik {

class Claw;
class RewardWheel;

// The gift on the main screen: opens the reward wheel, and when the rewarded video pays out turns the
// claw golden for the seconds won, counting them down on its label.
class GiftTimer : public engine::Component {
public:
    // The label while the gift can be opened.
    static constexpr const char* ReadyText = "GO!";

    struct SceneData {
        Claw* Claww = nullptr;  // the claw turned golden and back
        RewardWheel* wheel = nullptr;
        engine::Button* giftButton = nullptr;
        engine::Text* timerText = nullptr;
        engine::Transform* light = nullptr;  // the glow behind the gift: shown only while golden
    };
    // Every reference must be set.
    void SetSceneData(const SceneData& data);

    // Binds the gift button and shows "GO!".
    void Start() override;
    // Counts the golden time down in game time and ends it when it has run out.
    void Update() override;

    // The gift button: "bar_tap_home_screen_button", then the wheel; its score goes to the video.
    void OpenGift();
    // The video's answer: with the reward the claw turns golden for the seconds won; without, the
    // gift is ready again at once.
    void OnRVGoldenClaw(bool rewardReceived);
    // Back to ready: no countdown, the gift tappable, "GO!".
    void ResetTimer();
    // Ends the golden time: the claw turns back and the gift is ready. The only way it ends.
    void SetFalseTimer();
    // Sets the seconds left of a running golden time.
    void SetSeconds(float value) { _secondsLeft = value; }

    // Seconds of golden time left; negative when none runs.
    float SecondsLeft() const { return _secondsLeft; }
    bool IsReady() const { return _isReady; }
    // The countdown as the label shows it: whole seconds, rounded down, "mm:ss" or "h:mm:ss".
    static std::string FormatCountdown(float seconds);

private:
    void ShowCountdown();
    static long WholeSeconds(float seconds);

    SceneData _scene;
    float _secondsLeft = -1.0f;
    int reward = 0;
    long _shownSeconds = -1;  // the whole seconds on the label; -1 while it reads "GO!"
    bool _isReady = false;
};

}  // namespace Zentrik
