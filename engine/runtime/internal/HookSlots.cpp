/*
 * Hands out table entries by index, reusing the last released one first, with its positions
 * zeroed, before growing the table.
 */
#include "engine/runtime/internal/HookSlots.h"

namespace engine::internal {

uint32_t HookSlots::Acquire() {
    if (_free.empty()) {
        _entries.emplace_back();
        return static_cast<uint32_t>(_entries.size() - 1);
    }
    uint32_t entry = _free.back();
    _free.pop_back();
    _entries[entry] = {};
    return entry;
}

void HookSlots::Release(uint32_t entry) {
    _free.push_back(entry);
}

}  // namespace engine::internal
