#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

namespace sdk {

// A shown banner: a strip across the top or bottom of the screen with the filling network's
// creative, under any full-screen ad. Objects: "AdBanner", "AdBanner/Creative" (a click on it is an
// ad click).
class AdBanner final : public engine::Component {
public:
    static constexpr int kSortingOrder = 29000;
    static constexpr float kHeight = 150.0f;  // reference pixels

    // Builds the strip in the persistent scene; valid until destroyed.
    static AdBanner* Open(bool atTop, engine::Color background, std::function<void()> onClicked);
    // Shows the creative of `networkName`.
    void SetCreative(const std::string& networkName);

private:
    std::function<void()> _onClicked;
    engine::Text* _label = nullptr;
};

}  // namespace sdk
