#pragma once

#include "content/scene/SceneAssets.h"

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Zentrik {
class UIShiny;
}

namespace content {

// The behaviours the game's buttons carry, from layout.json's "button" entry: the press feel of every
// kit button, and the availability followers, pulses and nudges of the buttons it lists by path.
class ButtonBehavioursBuilder {
public:
    explicit ButtonBehavioursBuilder(const SceneAssets& assets);

    // Every ButtonOrvex under `root`: its children shift while it is held and it clicks.
    void GivePressFeel(engine::Transform* root) const;
    // The same, and the buttons listed as rewarded (paths under `root`, which must hold them all)
    // also follow rewarded-video availability, with a shine.
    void GivePressFeelAndRewards(engine::Transform* root) const;
    // The reward buttons and images, availability polls, pulses and nudges of the buttons listed by
    // path under `root`. A path that names nothing is logged and skipped.
    void Place(engine::Transform* root) const;

private:
    using Listed = std::vector<std::pair<engine::GameObject*, nlohmann::json>>;
    void GivePressFeel(engine::Transform* root, const Listed& rewarded) const;
    // A hidden stripe on `button` and the shine that sweeps it across.
    Zentrik::UIShiny* AddShine(engine::Transform* button) const;
    using Placer = std::function<void(engine::GameObject*, const nlohmann::json& group)>;
    // Calls `place` for each object listed in the groups of `kind`, with its group's settings.
    void ForEachListed(engine::Transform* root, std::string_view kind, const Placer& place) const;

    const SceneAssets& _assets;
    nlohmann::json _layout;
};

}  // namespace content
