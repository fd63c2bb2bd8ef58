/*
 * Keeps each component's slot equal to its index in `_items` followed by `_arrivals`, so removal
 * needs no search. While a dispatch runs, `_items` neither grows nor shrinks; Settle catches up
 * afterwards.
 */
#include "engine/runtime/internal/HookList.h"

#include "engine/runtime/Component.h"
#include "engine/runtime/internal/HookSlots.h"

namespace engine::internal {

void HookList::Add(Component* component) {
    SlotOf(component) = static_cast<uint32_t>(Size());
    if (_dispatching > 0) {
        _arrivals.push_back(component);
    } else {
        _items.push_back(component);
    }
}

void HookList::Remove(Component* component) {
    uint32_t slot = SlotOf(component);
    if (slot >= Size()) return;
    Component*& item = slot < _items.size() ? _items[slot] : _arrivals[slot - _items.size()];
    // A fresh entry reads 0 for every hook, so a slot alone does not prove membership; the pointer
    // has to match.
    if (item != component) return;
    if (_dispatching > 0) {
        item = nullptr;
        _holes = true;
        return;
    }
    Component* last = _items.back();
    _items[slot] = last;
    SlotOf(last) = slot;
    _items.pop_back();
}

uint32_t& HookList::SlotOf(Component* component) const {
    return _slots->At(component->_hookEntry, _hook);
}

void HookList::Settle() {
    // Appending before compacting keeps the arrivals' slots right, as they were counted from the
    // end of the uncompacted array.
    _items.insert(_items.end(), _arrivals.begin(), _arrivals.end());
    _arrivals.clear();
    if (_holes) Compact();
}

void HookList::Compact() {
    _holes = false;
    size_t i = 0;
    while (i < _items.size()) {
        if (_items[i] != nullptr) {
            ++i;
            continue;
        }
        Component* last = _items.back();
        _items.pop_back();
        if (i < _items.size()) {
            _items[i] = last;
            // The moved item may itself be a hole; `i` stays put, so the loop tests it again.
            if (last != nullptr) SlotOf(last) = static_cast<uint32_t>(i);
        }
    }
}

}  // namespace engine::internal
