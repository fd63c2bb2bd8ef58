#pragma once

#include "content/scene/ProductSettings.h"
#include "content/scene/SceneAssets.h"

namespace engine {
class Scene;
}

namespace Zentrik {
class GdprConsentWindow;
}

namespace content {

// The consent window: a canvas of its own over the game's screens (below the no-internet popup),
// a dark layer that takes every touch and a card with the consent text, whose links are coloured
// and underlined, and the two answers. It registers with the windows manager when the scene comes
// alive and starts hidden.
class ConsentWindowBuilder {
public:
    static constexpr int kSortingOrder = 10000;

    ConsentWindowBuilder(const SceneAssets& assets, const ProductSettings& product)
        : _assets(assets), _product(product) {}
    Zentrik::GdprConsentWindow* Build(engine::Scene& scene) const;

    // `text` with each <link> wrapped in the colour `linkColour` ("#RRGGBBAA") and an underline.
    static std::string StyleLinks(std::string text, const std::string& linkColour);

private:
    const SceneAssets& _assets;
    const ProductSettings& _product;
};

}  // namespace content
