#pragma once

#include "engine/runtime/Hook.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::internal {

// A hook's place in the per-hook tables: the index of its bit.
constexpr int HookIndex(Hook hook) {
    return std::countr_zero(HookMask(hook));
}
inline constexpr int kHookCount = HookIndex(Hook::OnApplicationQuit) + 1;

// Where each hooked component sits in the per-hook lists (engine internal). Kept apart from the
// components: most of them (transforms, renderers) override no hook and so hold only an index.
class HookSlots {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    // A fresh entry (every position 0) until Release; entries are reused.
    uint32_t Acquire();
    void Release(uint32_t entry);
    // Position in hook `hook`'s list; valid until Release.
    uint32_t& At(uint32_t entry, int hook) { return _entries[entry][static_cast<size_t>(hook)]; }

private:
    std::vector<std::array<uint32_t, kHookCount>> _entries;
    std::vector<uint32_t> _free;
};

}  // namespace engine::internal
