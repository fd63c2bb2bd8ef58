#pragma once

#include "engine/runtime/Event.h"

#include <string>

namespace sdk {

// The rewards-program SDK and its progress sticker, recorded under the sink "rewards".
class RewardsProgram {
public:
    // Starts the SDK; later calls do nothing.
    static void Launch();
    static bool IsLaunched();
    // Sticker position in percent of the screen's width and height from the top left.
    static void SetStickerPosition(float xPercent, float yPercent);
    // Shows the sticker at its position; ignored before Launch.
    static void ShowSticker();
    static bool StickerShown();
    // Hides the sticker and its overlay.
    static void Close();
    // The SDK's event callback, with the event's text ("PROGRESS_METER_CLICK" when the player taps
    // the progress meter).
    static engine::Event<std::string>& OnEvent();
    // Stand-in: the SDK reports `text` to the event callback, as a tap on its sticker does.
    static void RaiseEvent(const std::string& text);
    static void Reset();
};

}  // namespace sdk
