#pragma once

#include <typeinfo>

namespace Quillmoss::Audio {

// Marks static set-up methods the engine would run once at load time; nothing here carries it.
struct AwakeStaticAttribute {
    static void Done(const std::type_info& target) { (void)target; }
};

}  // namespace Quillmoss::Audio
