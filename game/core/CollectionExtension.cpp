/*
 * Draws random list indices from one named stream, which is created on first use and replaced on a
 * reseed, so later picks follow the new sequence.
 */
#include "game/core/CollectionExtension.h"

namespace Zentrik {

namespace {
engine::Random::Stream& Generator() {
    static engine::Random::Stream stream = engine::Random::CreateStream("CollectionExtension");
    return stream;
}
}  // namespace

size_t CollectionExtension::RandomIndex(size_t count) {
    return static_cast<size_t>(Generator().Range(0, static_cast<int>(count)));
}

void CollectionExtension::Reseed() {
    Generator() = engine::Random::CreateStream("CollectionExtension");
}

}  // namespace Zentrik
