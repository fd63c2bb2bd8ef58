#pragma once

#include "engine/runtime/Component.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
class Text;
class UIImage;
}  // namespace engine

namespace Zentrik {

class RateMeStars;

// The rate-us panel: slides in over a dark blocker when the main screen asks. Silent for good once
// the player has rated ("was_rated"), has given fewer than four stars, or closed it three times
// ("rate_later").
class RateMe : public engine::Component {
public:
    struct SceneData {
        float showDelay = 1.0f;  // seconds of the slide and of the blocker fade
        engine::GameObject* blocker = nullptr;
        RateMeStars* stars = nullptr;
        engine::Text* title = nullptr;  // shows `thanksText` after a rating below four stars
        std::string thanksText;
        std::string storeLink;  // the game's page in the store
    };
    // The blocker, the stars and the title are required.
    void SetSceneData(const SceneData& data);

    // Takes the blocker's image and the panel's hidden place.
    void Start() override;
    // true: slides the panel in; false: counts a dismissal and slides it out (nothing when it is not
    // in, so presses while it slides out count once).
    void ShowOffer(bool show);
    // The rate button: four or five stars open the store page and record "was_rated"; fewer thank
    // the player. Either way the panel closes and is never offered again; with no star lit it only
    // closes. `rate` is not used.
    void RateGame(int rate);

    // The panel's row of stars.
    RateMeStars* Stars() const { return _scene.stars; }

private:
    SceneData _scene;
    engine::UIImage* _blockerImg = nullptr;
    engine::RectTransform* _ratePanel = nullptr;
    float _startYpos = 0.0f;
    bool _shown = false;  // between an accepted show and the close that follows
};

}  // namespace Zentrik
