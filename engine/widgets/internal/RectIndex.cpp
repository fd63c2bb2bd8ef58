/*
 * Keeps each registered RectTransform in one list at a time: the newcomers, or the bucket of the
 * name it was filed under. The rect itself records which kind of list it is in, its slot there and
 * its filed name, so Remove needs no search through a list. Add puts a rect among the newcomers,
 * Named files them before looking up, and a rename moves a filed rect to another bucket.
 */
#include "engine/widgets/internal/RectIndex.h"

#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/widgets/RectTransform.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

namespace engine::internal {
namespace {

// Together with std::equal_to<>, the transparent marker lets find take a string_view without
// building a string.
struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

struct IndexState {
    // Built since the last lookup: their object was not set yet when they joined.
    std::vector<RectTransform*> newcomers;
    std::unordered_map<std::string, std::vector<RectTransform*>, NameHash, std::equal_to<>> byName;
    Subscription renames;
};

IndexState& State() {
    // Never freed: RectTransforms of never-destroyed scenes outlive ordinary statics.
    static auto* state = new IndexState();
    return *state;
}

void Push(std::vector<RectTransform*>& list, RectTransform* rect, uint32_t& slot) {
    slot = static_cast<uint32_t>(list.size());
    list.push_back(rect);
}

}  // namespace

void RectIndex::Add(RectTransform* rect) {
    IndexState& state = State();
    // Subscribes to renames at the first Add; later calls find the subscription active.
    if (!state.renames.IsActive()) state.renames = GameObject::Renamed().Scoped(&RectIndex::Renamed);
    rect->_indexed = false;
    Push(state.newcomers, rect, rect->_indexSlot);
}

void RectIndex::Remove(RectTransform* rect) {
    IndexState& state = State();
    // Looks up the name used at filing, as the object may already carry a new one when Renamed
    // calls this.
    const auto bucket = rect->_indexed ? state.byName.find(rect->_indexName) : state.byName.end();
    std::vector<RectTransform*>& list = rect->_indexed ? bucket->second : state.newcomers;
    // Swap and pop: the last entry takes this one's slot.
    RectTransform* last = list.back();
    // Removing A from [A, B, C] gives [C, B], with C's slot now 0. If the rect is itself the last
    // entry, it is just written over itself.
    list[rect->_indexSlot] = last;
    last->_indexSlot = rect->_indexSlot;
    list.pop_back();
    // Comes last because `list` refers into the bucket being erased.
    if (rect->_indexed && list.empty()) state.byName.erase(bucket);
    rect->_indexed = false;
}

const std::vector<RectTransform*>& RectIndex::Named(std::string_view name) {
    // Shared by failed lookups, so a miss adds no empty bucket.
    static const std::vector<RectTransform*> none;
    KeyNewcomers();
    const IndexState& state = State();
    const auto bucket = state.byName.find(name);
    return bucket != state.byName.end() ? bucket->second : none;
}

void RectIndex::Renamed(GameObject* object) {
    auto* rect = object->GetComponent<RectTransform>();
    // A newcomer needs nothing here, since File reads its name when it is keyed.
    if (rect == nullptr || !rect->_indexed || rect->_indexName == object->Name()) return;
    Remove(rect);
    File(rect);
}

void RectIndex::KeyNewcomers() {
    IndexState& state = State();
    while (!state.newcomers.empty()) {
        // Taken off the list before File, which overwrites the slot that pointed into it.
        RectTransform* rect = state.newcomers.back();
        state.newcomers.pop_back();
        File(rect);
    }
}

void RectIndex::File(RectTransform* rect) {
    // The object must be set by now. The copy of its name is the key that Remove depends on.
    rect->_indexName = rect->GetGameObject()->Name();
    rect->_indexed = true;
    Push(State().byName[rect->_indexName], rect, rect->_indexSlot);
}

}  // namespace engine::internal
