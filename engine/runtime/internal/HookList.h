#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {
class Component;
}  // namespace engine

namespace engine::internal {

class HookSlots;

// The components one hook is dispatched to (engine internal): a dense array with swap-and-pop
// removal; each component keeps its position. Removal during a dispatch leaves a hole that is
// skipped and compacted afterwards; components added during a dispatch wait, apart, for the next
// one, so the array being dispatched never moves.
class HookList {
public:
    // Positions are kept in `slots`, under each component's entry there.
    HookList(int hook, HookSlots& slots) : _hook(hook), _slots(&slots) {}

    void Add(Component* component);
    void Remove(Component* component);
    size_t Size() const { return _items.size() + _arrivals.size(); }

    template <class Call>
    void Dispatch(Call&& call) {
        ++_dispatching;
        Component* const* items = _items.data();
        const size_t count = _items.size();
        for (size_t i = 0; i < count; ++i) {
            // Read each time: a call may remove a component further on.
            Component* component = items[i];
            if (component != nullptr) call(component);
        }
        if (--_dispatching == 0) Settle();
    }

private:
    uint32_t& SlotOf(Component* component) const;
    // After the last dispatch: the arrivals join the array and the holes are closed.
    void Settle();
    void Compact();

    std::vector<Component*> _items;
    // Added while dispatching; their slots count on from the end of `_items`.
    std::vector<Component*> _arrivals;
    int _hook;
    HookSlots* _slots;
    int _dispatching = 0;
    bool _holes = false;
};

}  // namespace engine::internal
