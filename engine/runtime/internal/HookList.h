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
// skipped and compacted afterwards; components added during a dispatch wait for the next one.
class HookList {
public:
    // Positions are kept in `slots`, under each component's entry there.
    HookList(int hook, HookSlots& slots) : _hook(hook), _slots(&slots) {}

    void Add(Component* component);
    void Remove(Component* component);
    size_t Size() const { return _items.size(); }

    template <class Call>
    void Dispatch(Call&& call) {
        ++_dispatching;
        size_t count = _items.size();
        for (size_t i = 0; i < count; ++i) {
            // Re-read each time: a call may add (and so move the array) or remove.
            Component* component = _items[i];
            if (component != nullptr) call(component);
        }
        if (--_dispatching == 0 && _holes) Compact();
    }

private:
    uint32_t& SlotOf(Component* component) const;
    void Compact();

    std::vector<Component*> _items;
    int _hook;
    HookSlots* _slots;
    int _dispatching = 0;
    bool _holes = false;
};

}  // namespace engine::internal
