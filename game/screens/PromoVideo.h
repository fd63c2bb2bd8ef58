#pragma once

#include <string>

namespace Zentrik {

// One pending video download.
struct PromoVideo {
    std::string Id;
    std::string VideoURL;
};

}  // namespace Zentrik
