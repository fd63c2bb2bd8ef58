#pragma once

#include <string>

namespace engine {
class Button;
}

namespace Zentrik {

// One button of the follow-us drawer and the social page it opens.
struct SocialButton {
    engine::Button* Button = nullptr;
    std::string SocialUrl;
};

}  // namespace Zentrik
