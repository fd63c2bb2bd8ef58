#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Subscription.h"
#include "engine/tween/Tween.h"
#include "game/screens/SocialButton.h"

#include <vector>

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Zentrik {

// The follow-us drawer: its toggle widens the panel of social buttons to `showOffset` and narrows
// it back to the width it was built with, over `showTime` seconds; each button opens its page
// through the link opener.
class FollowUs : public engine::Component {
public:
    struct SceneData {
        engine::Button* showButton = nullptr;
        engine::RectTransform* followPanel = nullptr;
        float showTime = 0.0f;    // seconds
        float showOffset = 0.0f;  // the panel's expanded width, reference pixels
        std::vector<SocialButton> socialButtons;
    };
    // The toggle and the panel are required, and so is each social button's.
    void SetSceneData(const SceneData& data);

    // Takes the collapsed width and binds the toggle and the social buttons.
    void Start() override;
    // Expands the drawer when collapsed, collapses it when expanded; a tween under way is replaced.
    void ShowFollowUs();

    bool Expanded() const { return _enable; }
    void Describe(nlohmann::json& state) const override;

private:
    SceneData _scene;
    float _startXpos = 0.0f;
    bool _enable = false;
    engine::Tween _showTween;
    std::vector<engine::Subscription> _clicks;
};

}  // namespace Zentrik
