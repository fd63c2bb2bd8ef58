/*
 * Keeps one process-wide list of living drawables: the constructor adds to it and the destructor
 * takes out. A serial is handed out once and not reused, while a list index changes as other
 * drawables go, so only the serial tells creation order.
 */
#include "engine/render/Drawable.h"

#include "engine/widgets/Canvas.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct Registry {
    std::vector<Drawable*> drawables;
    uint64_t nextSerial = 1;
};

Registry& TheRegistry() {
    // Allocated on first use and not deleted, so a drawable destroyed during static teardown still
    // finds the list it must leave.
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

Drawable::Drawable(Kind kind) : _kind(kind) {
    Registry& registry = TheRegistry();
    _serial = registry.nextSerial++;
    _registryIndex = static_cast<uint32_t>(registry.drawables.size());
    registry.drawables.push_back(this);
}

Drawable::~Drawable() {
    // Swap-and-pop: the drawable moved into our slot gets its index fixed up.
    auto& drawables = TheRegistry().drawables;
    Drawable* last = drawables.back();
    // When this drawable is itself the last, both assignments touch its own slot and the pop alone
    // removes it.
    drawables[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    drawables.pop_back();
}

const InternedString& Drawable::DefaultLayer() {
    static const InternedString layer("Default");
    return layer;
}

int Drawable::SortingLayerIndex() const {
    return Canvas::SortingLayerRankOf(_sortingLayerName.Str());
}

const std::vector<Drawable*>& Drawable::All() {
    return TheRegistry().drawables;
}

void Drawable::Describe(nlohmann::json& state) const {
    state["sortingLayer"] = _sortingLayerName.Str();
    state["sortingOrder"] = _sortingOrder;
}

}  // namespace engine
