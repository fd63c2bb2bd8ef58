#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/InternedString.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Base of the components the world pass draws (sprites, lines, world text, particles). Holds the
// sorting: layer (by name, among the layers canvases use: Canvas::SetSortingLayers), order within
// the layer; ties go to the greater z (farther from the camera) first, then to creation order.
class Drawable : public Component {
public:
    enum class Kind : uint8_t { Sprite, Line, Text, Particles };

    ~Drawable() override;

    Kind DrawableKind() const { return _kind; }

    const std::string& SortingLayerName() const { return _sortingLayerName.Str(); }
    void SetSortingLayerName(InternedString name) { _sortingLayerName = name; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    // Position of the sorting layer, back to front (an unknown name counts as the first).
    int SortingLayerIndex() const;
    // Increases with every drawable created; the last tie-breaker.
    uint64_t Serial() const { return _serial; }

    // Every drawable alive, in no particular order; valid until one is created or destroyed.
    static const std::vector<Drawable*>& All();

    void Describe(nlohmann::json& state) const override;

protected:
    explicit Drawable(Kind kind);

private:
    Kind _kind;
    int _sortingOrder = 0;
    InternedString _sortingLayerName = DefaultLayer();
    uint64_t _serial = 0;
    uint32_t _registryIndex = 0;

    static const InternedString& DefaultLayer();
};

}  // namespace engine
