/*
 * Turns a tap position into a link index, the index into that link's id, and the id into one of
 * three stored addresses.
 */
#include "game/screens/GDPRWindowLinksClickHandler.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/Log.h"
#include "engine/widgets/Text.h"
#include "platform/LinkOpener.h"

namespace Zentrik {

void GDPRWindowLinksClickHandler::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.textWithLinks != nullptr);
    _scene = data;
}

void GDPRWindowLinksClickHandler::OnPointerClick(engine::PointerEventData& eventData) {
    const int index = _scene.textWithLinks->LinkAt(eventData.position);
    // Has to return before the cast below, which would turn -1 into a huge index.
    if (index < 0) {
        engine::Log::Info("GDPRWindowLinksClickHandler: the tap is on no link", this);
        return;
    }
    OpenLink(_scene.textWithLinks->Links()[static_cast<size_t>(index)].id);
}

bool GDPRWindowLinksClickHandler::OpenLink(std::string_view id) const {
    const std::string* address = nullptr;
    if (id == "our_apps") address = &_scene.OurAppsAndroidLink;
    if (id == "we") address = &_scene.WeLink;
    if (id == "partners") address = &_scene.PartnersLink;
    // Still null when no id matched; a match points into _scene, so no address is copied.
    if (address == nullptr) {
        engine::Log::Warning(
            engine::Log::Format("GDPRWindowLinksClickHandler: no address for the link '{0}'", id), this);
        return false;
    }
    platform::LinkOpener::Open(*address);
    // True means the id was known; the opener's own outcome is not reported.
    return true;
}

}  // namespace Zentrik
