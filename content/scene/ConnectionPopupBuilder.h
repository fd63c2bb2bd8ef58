#pragma once

#include "content/scene/SceneAssets.h"

namespace engine {
class Scene;
}

namespace Orvex {
class InternetConnectionPopup;
}

namespace content {

// The no-internet popup: its own canvas in front of every screen (ads aside), a dark background that
// takes every touch, and the card that scales in. Built hidden in the boot scene; it moves to the
// persistent scene as it is created, so it covers the game scene too.
class ConnectionPopupBuilder {
public:
    // In front of the game's screens and tutorials, behind a full-screen advertisement.
    static constexpr int kSortingOrder = 20000;

    explicit ConnectionPopupBuilder(const SceneAssets& assets) : _assets(assets) {}
    Orvex::InternetConnectionPopup* Build(engine::Scene& scene) const;

private:
    const SceneAssets& _assets;
};

}  // namespace content
