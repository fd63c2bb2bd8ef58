#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Math.h"

namespace engine {
class Text;
}

namespace Zentrik {

class RouletteModule;

// The roulette's arrow state: the multiplier of the segment the arrow entered last, and the
// segment labels lit to match. The arrow's movement calls one entry per segment as it enters it.
class ArrowRouletteModule : public engine::Component {
public:
    struct SceneData {
        RouletteModule* roulette = nullptr;
        // Positive side (x5 only there), then the negative side.
        engine::Text* x5 = nullptr;
        engine::Text* x4 = nullptr;
        engine::Text* x3 = nullptr;
        engine::Text* x2 = nullptr;
        engine::Text* _x4 = nullptr;
        engine::Text* _x3 = nullptr;
        engine::Text* _x2 = nullptr;
        engine::Color highlighted = engine::Color::White();   // label colour of the current segment
        engine::Color defaultColor = engine::Color::White();  // label colour of the others
    };
    // The roulette and every label are required.
    void SetSceneData(const SceneData& data);

    void PositiveX5Enabled();
    void PositiveX4Enabled();
    void PositiveX3Enabled();
    void PositiveX2Enabled();
    void NegativeX4Enabled();
    void NegativeX3Enabled();
    void NegativeX2Enabled();
    // Caption and amount for |current|, every label in the default colour but the signed segment's
    // (5, 4, 3, 2 or -4, -3, -2; any other value lights none).
    void EnableText(int current);
    // 1 until the arrow first enters a segment, then that of the last segment entered; kept between runs.
    int Multiplier() const { return multiplier; }

private:
    void Enter(int multiplierValue, int signedSegment);

    SceneData _scene;
    int multiplier = 1;
};

}  // namespace Zentrik
