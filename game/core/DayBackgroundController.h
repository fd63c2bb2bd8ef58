#pragma once

#include "engine/runtime/Component.h"
#include "game/core/DayData.h"

#include <string>
#include <vector>

namespace engine {
class SpriteRenderer;
}

namespace Orvex {

// The backdrop that turns from day to night as sessions go by.
class DayBackgroundController : public engine::Component {
public:
    struct SceneData {
        std::string sun;
        std::string moon;
        engine::SpriteRenderer* background = nullptr;
        engine::SpriteRenderer* actor = nullptr;
        std::vector<DayData> data{};
    };
    // The backdrop, its sun or moon and at least one phase must be set.
    void SetSceneData(const SceneData& data);

    // Sessions per phase from the remote "sessionBackgroundThreshold"; anything but a positive
    // integer keeps the built-in default, with a warning.
    void Awake() override;
    // Counts a session and moves the backdrop on when due.
    void ChangeDayState();

    int CurrentBackground() const { return currentBackground; }

private:
    SceneData _scene;
    int sessionsToNextBackground = 0;  // both set from the remote value when created
    int sessionBackgroundThreshold = 0;
    int currentBackground = 0;
    int currIndex = 0;
};

}  // namespace Orvex
