/*
 * Turns the arrow's entry into a segment into a multiplier, a roulette caption and one highlighted
 * label. Each entry method gives Enter a positive multiplier and a signed segment, whose sign
 * tells the two sides apart. SetSceneData has to come first, because EnableText uses the roulette
 * and every label without checking them.
 */
#include "game/screens/ArrowRouletteModule.h"

#include "engine/runtime/Assert.h"
#include "engine/widgets/Text.h"
#include "game/screens/RouletteModule.h"

#include <cstdlib>

namespace Zentrik {

void ArrowRouletteModule::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.roulette != nullptr);
    ENGINE_ASSERT(data.x5 != nullptr);
    ENGINE_ASSERT(data.x4 != nullptr);
    ENGINE_ASSERT(data.x3 != nullptr);
    ENGINE_ASSERT(data.x2 != nullptr);
    ENGINE_ASSERT(data._x4 != nullptr);
    ENGINE_ASSERT(data._x3 != nullptr);
    ENGINE_ASSERT(data._x2 != nullptr);
    _scene = data;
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
    // Stored first, so code reached through SetClaimXtext that asks for Multiplier() already gets
    // the new value.
    multiplier = multiplierValue;
    EnableText(signedSegment);
}

void ArrowRouletteModule::EnableText(int current) {
    _scene.roulette->SetClaimXtext(std::abs(current));
    struct Label {
        int segment;
        engine::Text* text;
    };
    const Label labels[] = {{5, _scene.x5},   {4, _scene.x4},   {3, _scene.x3},  {2, _scene.x2},
                            {-4, _scene._x4}, {-3, _scene._x3}, {-2, _scene._x2}};
    // For -3 the caption gets 3 and _x3 lights up, while x3 returns to the default colour.
    for (const Label& label : labels)
        label.text->SetColor(label.segment == current ? _scene.highlighted : _scene.defaultColor);
}

}  // namespace Zentrik
