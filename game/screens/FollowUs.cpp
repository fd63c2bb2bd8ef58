/*
 * Animates a panel between two widths and hands each social button's address to the link opener.
 * Start reads the stored scene data, so SetSceneData has to come first.
 */
#include "game/screens/FollowUs.h"

#include "engine/runtime/Assert.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/WidgetTweens.h"
#include "platform/LinkOpener.h"

#include <nlohmann/json.hpp>

namespace Zentrik {

void FollowUs::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.showButton != nullptr);
    ENGINE_ASSERT(data.followPanel != nullptr);
    for (const SocialButton& social : data.socialButtons) ENGINE_ASSERT(social.Button != nullptr);
    _scene = data;
}

void FollowUs::Start() {
    // Read before the first toggle: taken later, a half-open width could become the collapsed one.
    _startXpos = _scene.followPanel->SizeDelta().x;
    _clicks.push_back(_scene.showButton->OnClick().Scoped(this, &FollowUs::ShowFollowUs));
    for (const SocialButton& social : _scene.socialButtons) {
        _clicks.push_back(
            social.Button->OnClick().Scoped([url = social.SocialUrl] { platform::LinkOpener::Open(url); }));
    }
}

void FollowUs::ShowFollowUs() {
    _showTween.Kill();
    // Flips before the tween runs, so Expanded and Describe report where the drawer is heading,
    // not its current width.
    _enable = !_enable;
    engine::RectTransform* panel = _scene.followPanel;
    const float width = _enable ? _scene.showOffset : _startXpos;
    _showTween = engine::WidgetTweens::SizeDelta(panel, {width, panel->SizeDelta().y}, _scene.showTime);
}

void FollowUs::Describe(nlohmann::json& state) const {
    state["expanded"] = _enable;
}

}  // namespace Zentrik
