#include "game/screens/ArrowRouletteModule.h"

#include "engine/widgets/Text.h"
#include "game/screens/RouletteModule.h"

#include <cstdlib>

namespace Zentrik {

void ArrowRouletteModule::SetSceneData(const SceneData& data) {
    roulette = data.roulette;
    x5 = data.x5;
    x4 = data.x4;
    x3 = data.x3;
    x2 = data.x2;
    _x4 = data._x4;
    _x3 = data._x3;
    _x2 = data._x2;
    highlighted = data.highlighted;
    defaultColor = data.defaultColor;
}

void ArrowRouletteModule::PositiveX5Enabled() {
    Enter(5, 5);
}
void ArrowRouletteModule::PositiveX4Enabled() {
    Enter(4, 4);
}
void ArrowRouletteModule::PositiveX3Enabled() {
    Enter(3, 3);
}
void ArrowRouletteModule::PositiveX2Enabled() {
    Enter(2, 2);
}
void ArrowRouletteModule::NegativeX4Enabled() {
    Enter(4, -4);
}
void ArrowRouletteModule::NegativeX3Enabled() {
    Enter(3, -3);
}
void ArrowRouletteModule::NegativeX2Enabled() {
    Enter(2, -2);
}

void ArrowRouletteModule::Enter(int multiplierValue, int signedSegment) {
    multiplier = multiplierValue;
    EnableText(signedSegment);
}

void ArrowRouletteModule::EnableText(int current) {
    if (roulette != nullptr) roulette->SetClaimXtext(std::abs(current));
    struct Label {
        int segment;
        engine::Text* text;
    };
    const Label labels[] = {{5, x5}, {4, x4}, {3, x3}, {2, x2}, {-4, _x4}, {-3, _x3}, {-2, _x2}};
    for (const Label& label : labels) {
        if (label.text != nullptr)
            label.text->SetColor(label.segment == current ? highlighted : defaultColor);
    }
}

}  // namespace Zentrik
