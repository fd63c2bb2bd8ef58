#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Button;
class Transform;
}  // namespace engine

namespace Zentrik {
class SettingsUI;
}  // namespace Zentrik

namespace content {

// The settings panel under its (inactive) root, over every group: the sound and vibration switches,
// the two social links, the rate link and the close button; and the gear button that opens it.
class SettingsScreenBuilder {
public:
    explicit SettingsScreenBuilder(const SceneAssets& assets) : _assets(assets) {}
    Zentrik::SettingsUI* Build(engine::Transform* screen) const;
    // The main screen's gear, bound to `settings`'s Show.
    engine::Button* BuildOpenButton(engine::Transform* parent, Zentrik::SettingsUI* settings) const;

private:
    const SceneAssets& _assets;
};

}  // namespace content
