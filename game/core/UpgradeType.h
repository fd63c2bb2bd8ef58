#pragma once

#include <cstdint>
#include <string_view>

namespace Zentrik {

// What an upgrade gives: toys caught per drop, depth in blocks, coins per minute while away.
enum class UpgradeType : int32_t {
    toys = 0,
    depth = 1,
    offline = 2,
};

// The member's own name: "toys", "depth" or "offline"; "" for any other value.
constexpr std::string_view UpgradeTypeName(UpgradeType type) {
    switch (type) {
        case UpgradeType::toys:
            return "toys";
        case UpgradeType::depth:
            return "depth";
        case UpgradeType::offline:
            return "offline";
    }
    return "";
}

}  // namespace Zentrik
