#pragma once

#include "engine/runtime/Component.h"

#include <vector>

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Zentrik {

// The row of stars of the rate-us panel, lowest first.
class RateMeStars : public engine::Component {
public:
    struct ButtonClass {
        engine::Button* starButton = nullptr;
        engine::GameObject* activeStar = nullptr;  // the lit star
    };
    std::vector<ButtonClass> stars;

    // Binds every star's button to light the stars up to it.
    void Start() override;
    // Star i is lit exactly when i <= index.
    void SetActiveStars(int index);
    // True when more than three stars are lit.
    bool GetActiveStars() const;
    // How many stars are lit.
    int LitStars() const;
};

}  // namespace Zentrik
