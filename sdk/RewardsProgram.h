#pragma once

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
    static void Reset();
};

}  // namespace sdk
