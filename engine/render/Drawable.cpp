#include "engine/render/Drawable.h"

#include "engine/render/SortingLayers.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

struct Registry {
    std::vector<Drawable*> drawables;
    uint64_t nextSerial = 1;
};

Registry& TheRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

}  // namespace

Drawable::Drawable(Kind kind) : _kind(kind) {
    Registry& registry = TheRegistry();
    _serial = registry.nextSerial++;
    _registryIndex = registry.drawables.size();
    registry.drawables.push_back(this);
}

Drawable::~Drawable() {
    // Swap-and-pop: the drawable moved into our slot gets its index fixed up.
    auto& drawables = TheRegistry().drawables;
    Drawable* last = drawables.back();
    drawables[_registryIndex] = last;
    last->_registryIndex = _registryIndex;
    drawables.pop_back();
}

void Drawable::SetSortingLayerName(std::string name) {
    _sortingLayerName = std::move(name);
    _layerVersion = 0;
}

int Drawable::SortingLayerIndex() const {
    if (_layerVersion != SortingLayers::Version()) {
        _layerIndex = SortingLayers::IndexOf(_sortingLayerName);
        _layerVersion = SortingLayers::Version();
    }
    return _layerIndex;
}

const std::vector<Drawable*>& Drawable::All() {
    return TheRegistry().drawables;
}

void Drawable::Describe(nlohmann::json& state) const {
    state["sortingLayer"] = _sortingLayerName;
    state["sortingOrder"] = _sortingOrder;
}

}  // namespace engine
