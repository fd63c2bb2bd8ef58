#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"
#include "engine/runtime/Routine.h"

#include <string>

namespace engine {
class Text;
class TextMesh;
}  // namespace engine

namespace Zentrik {

// A short-lived coin label over a toy or a box: it grows in, shrinks away and destroys its object.
// Made from a template that carries either a world label or a label on a UI canvas.
class FloatingMoney : public engine::Component {
public:
    struct SceneData {
        engine::TextMesh* money = nullptr;  // the world label; may be null on a UI template
        engine::Text* moneyUI = nullptr;    // the UI label; may be null on a world template
        bool isUI = false;                  // which of the two this template animates
    };
    // The label that isUI picks must be set.
    void SetSceneData(const SceneData& data);

    // Shows `money` in `textColor`: grows to scale 1 over aliveTime / 2 seconds (elastic), shrinks
    // to 0 over the other half, then destroys this floating label's object.
    void Init(const std::string& money, float aliveTime, engine::Color textColor);

private:
    engine::Routine ShowWorld(std::string money, float aliveTime, engine::Color textColor);
    engine::Routine ShowUI(std::string money, float aliveTime, engine::Color textColor);
    engine::Routine GrowAndShrink(engine::Component* label, float halfTime);

    SceneData _scene;
};

}  // namespace Zentrik
