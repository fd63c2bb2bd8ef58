#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Routine.h"
#include "game/screens/WebAppAdInfo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Button;
class RawImage;
class Text;
}  // namespace engine

namespace platform {
class VideoPlayer;
}  // namespace platform

namespace Zentrik {

// The main screen's tile advertising the maker's other games: the promoted game's cached video with
// its name under it. Each show may move on to the next game, at most once per "PromoChangeTimer"
// seconds; a tap reports it, pings the game's attribution link and opens its store page.
class CrossPromo : public engine::Component {
public:
    static constexpr int kDefaultPromoChangeTimer = 30;

    struct SceneData {
        engine::RawImage* rawImage = nullptr;  // shows the video
        platform::VideoPlayer* videoPlayer = nullptr;
        engine::Text* gameName = nullptr;
        engine::Button* button = nullptr;  // the tap on the tile
    };
    // Every reference is required.
    void SetSceneData(const SceneData& data);

    // Called by the main screen's Show: activates the tile when the feature is on and, once the
    // videos are handled, shows the game to promote.
    void Show();
    // Nothing to do: the tile goes with the main screen.
    void Hide() {}
    void InitCrossPromo();
    void ChangeAppIndex();
    void SetCurrentApp();
    void PlayVideo();
    // The tap: "Cross_Promotion_tap", the attribution ping, the store page.
    void OnImageClick();

    // The game on show; empty before the first.
    const WebAppAdInfo& PromotedApp() const { return _promotedApp; }
    // The attribution link with "redirect=false" added as a query parameter.
    static std::string PingAddress(const std::string& link);

    void Describe(nlohmann::json& state) const override;
    void OnDestroy() override;

private:
    engine::Routine AwaitDownloads();
    engine::Routine PlayRoutine();
    // The games of the stored copy whose video is cached, in the pattern's order.
    std::vector<WebAppAdInfo> PlayableApps() const;

    SceneData _scene;
    std::vector<WebAppAdInfo> _allPromoApps;
    WebAppAdInfo _promotedApp;
    int _promoChangeTimer = kDefaultPromoChangeTimer;
    int64_t _currentTime = 0;
    int64_t _previousTime = 0;
    engine::RoutineHandle _waiting;
    engine::RoutineHandle _playing;
    bool _subscribed = false;
    // Shared by every tile for the whole run.
    inline static int _promotedAppIndex = -1;
};

}  // namespace Zentrik
