#pragma once

#include "engine/runtime/Component.h"
#include "engine/widgets/IPointerClickHandler.h"

#include <string>
#include <string_view>

namespace engine {
class Text;
}

namespace Zentrik {

// Opens the consent text's links when the player taps them: "our_apps", "we" and "partners".
// A tap beside every link, or on a link with another id, opens nothing and is logged.
class GDPRWindowLinksClickHandler : public engine::Component, public engine::IPointerClickHandler {
public:
    // Scene data: the text is required; the addresses are the product's.
    struct SceneData {
        engine::Text* textWithLinks = nullptr;
        std::string OurAppsAndroidLink;
        std::string OurAppsIOSLink;  // kept with the product's settings; this build is not for iOS
        std::string WeLink;
        std::string PartnersLink;
    };
    void SetSceneData(const SceneData& data);

    void OnPointerClick(engine::PointerEventData& eventData) override;
    // Opens the address of the link `id` through the link opener; false (logged) for an unknown id.
    bool OpenLink(std::string_view id) const;

private:
    SceneData _scene;
};

}  // namespace Zentrik
