/*
 * Gives every codepoint the same advance: 11 at font size 20.
 */
#include "engine/widgets/MonospaceTextMeasurer.h"

namespace engine {

float MonospaceTextMeasurer::Advance(char32_t codepoint, float fontSize) const {
    (void)codepoint;
    return fontSize * kAdvance;
}

}  // namespace engine
