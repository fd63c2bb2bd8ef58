/*
 * Lights a row of stars up to the one pressed and reports how many are lit, with the star objects'
 * active state as the only record of the rating.
 */
#include "game/screens/RateMeStars.h"

#include "engine/runtime/GameObject.h"
#include "engine/widgets/Button.h"

namespace Zentrik {

void RateMeStars::Start() {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i].starButton == nullptr) continue;
        const int index = static_cast<int>(i);
        stars[i].starButton->OnClick().Subscribe([this, index] { SetActiveStars(index); });
    }
}

void RateMeStars::SetActiveStars(int index) {
    for (size_t i = 0; i < stars.size(); ++i) {
        if (stars[i].activeStar != nullptr) stars[i].activeStar->SetActive(static_cast<int>(i) <= index);
    }
}

bool RateMeStars::GetActiveStars() const {
    // Pressing index 3 lights four stars and gives true; index 2 lights three and gives false.
    return LitStars() > 3;
}

int RateMeStars::LitStars() const {
    int lit = 0;
    for (const ButtonClass& star : stars) {
        if (star.activeStar != nullptr && star.activeStar->ActiveSelf()) ++lit;
    }
    return lit;
}

}  // namespace Zentrik
