#pragma once

namespace Zentrik {

// The depths a toy template belongs to: MinDepth <= depth < MaxDepth.
struct DepthBorders {
    int MinDepth = 0;
    int MaxDepth = 0;

    bool Contains(int depth) const { return MinDepth <= depth && depth < MaxDepth; }
};

}  // namespace Zentrik
