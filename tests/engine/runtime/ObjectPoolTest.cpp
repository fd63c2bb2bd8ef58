#include "engine/runtime/internal/ObjectPool.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::internal {
namespace {

std::uintptr_t Address(const void* block) {
    return reinterpret_cast<std::uintptr_t>(block);
}

// Objects of one kind made in a row must lie side by side even when others are made between them,
// so that a frame's walk over them reads memory in order; freed memory is reused.
TEST(ObjectPoolTest, BlocksOfOneSizeLieSideBySideAndAreReused) {
    ObjectPool& pool = ObjectPool::Instance();
    constexpr std::size_t kToy = 152;  // a 160-byte block
    constexpr std::size_t kOther = 40;
    std::vector<void*> toys;
    std::vector<void*> others;
    for (int i = 0; i < 600; ++i) {  // more than one chunk
        toys.push_back(pool.Allocate(kToy));
        others.push_back(pool.Allocate(kOther));
    }
    int sideBySide = 0;
    for (std::size_t i = 1; i < toys.size(); ++i) {
        EXPECT_EQ(Address(toys[i]) % alignof(std::max_align_t), 0u);
        if (Address(toys[i]) == Address(toys[i - 1]) + 160) ++sideBySide;
    }
    EXPECT_GE(sideBySide, 590);  // only a new chunk breaks the row

    void* freed = toys[300];
    pool.Free(freed, kToy);
    EXPECT_EQ(pool.Allocate(kToy), freed);
    for (void* block : toys) pool.Free(block, kToy);
    for (void* block : others) pool.Free(block, kOther);

    void* large = pool.Allocate(4096);  // beyond the pooled sizes: the heap's
    ASSERT_NE(large, nullptr);
    pool.Free(large, 4096);
}

}  // namespace
}  // namespace engine::internal
