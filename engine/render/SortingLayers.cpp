/*
 * Keeps the ordered layer list in one process-wide state and finds a layer's position by linear
 * search. Set rebuilds the list and bumps the version, so an index a caller has cached holds only
 * while Version returns the same number.
 */
#include "engine/render/SortingLayers.h"

#include "engine/runtime/Log.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct LayerState {
    std::vector<std::string> names{std::string(SortingLayers::kDefault)};
    std::set<std::string, std::less<>> warned;
    unsigned version = 1;
};

LayerState& State() {
    // Allocated once and not deleted, so the layers can still be read while other static objects
    // are being destroyed.
    static LayerState* state = new LayerState();
    return *state;
}

}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    LayerState& state = State();
    state.names.clear();
    if (std::find(names.begin(), names.end(), kDefault) == names.end()) state.names.emplace_back(kDefault);
    for (auto& name : names) {
        if (std::find(state.names.begin(), state.names.end(), name) == state.names.end()) {
            state.names.push_back(std::move(name));
        }
    }
    state.warned.clear();
    ++state.version;
}

const std::vector<std::string>& SortingLayers::Names() {
    return State().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    LayerState& state = State();
    for (size_t i = 0; i < state.names.size(); ++i) {
        if (state.names[i] == name) return static_cast<int>(i);
    }
    if (state.warned.insert(std::string(name)).second) {
        Log::Warning(Log::Format("Sorting layer \"{0}\" does not exist; drawing it on \"Default\"", name));
    }
    // This second call ends the lookup, because every list built here contains "Default".
    return IndexOf(kDefault);
}

unsigned SortingLayers::Version() {
    return State().version;
}

void SortingLayers::Reset() {
    Set({});
}

}  // namespace engine
