/*
 * Holds the measurer shared by text layout; it starts as a monospace one and null is replaced by
 * another, so Current has an object to return.
 */
#include "engine/widgets/TextMeasurer.h"

#include "engine/widgets/MonospaceTextMeasurer.h"

namespace engine {
namespace {

std::shared_ptr<const TextMeasurer>& Installed() {
    // Allocated and not freed, so it stays usable during static destruction.
    static auto* measurer =
        new std::shared_ptr<const TextMeasurer>(std::make_shared<MonospaceTextMeasurer>());
    return *measurer;
}

}  // namespace

const TextMeasurer& TextMeasurer::Current() {
    return *Installed();
}

void TextMeasurer::SetCurrent(std::shared_ptr<const TextMeasurer> measurer) {
    Installed() = measurer ? std::move(measurer) : std::make_shared<MonospaceTextMeasurer>();
}

}  // namespace engine
