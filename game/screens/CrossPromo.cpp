/*
 * Picks a promoted game whose video is cached and plays it on a tile. Show goes straight to
 * InitCrossPromo when the downloads are finished, or has AwaitDownloads call it later.
 * InitCrossPromo rebuilds the playable list, moves the index on if enough time has passed, and
 * calls SetCurrentApp, which loads the video and name and starts PlayRoutine. The index is shared
 * between tiles while the list and the time of the last change belong to each tile, so the index
 * is checked against the list before use.
 */
#include "game/screens/CrossPromo.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RawImage.h"
#include "engine/widgets/Text.h"
#include "game/core/Times.h"
#include "game/screens/CrossPromoDownloader.h"
#include "game/services/AnalyticsProvider.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/GlobalConstants.h"
#include "game/services/ServiceProvider.h"
#include "platform/HttpClient.h"
#include "platform/LinkOpener.h"
#include "platform/VideoPlayer.h"

#include <charconv>

namespace Zentrik {

namespace {

using G = Orvex::GlobalConstants;
using engine::Log;

// The ping's answer is ignored, so little of it is read.
constexpr std::size_t kMaxPingAnswerBytes = 64 * 1024;

// Without a config provider the result is empty, which reads as "not enabled" for the flag and as
// the default for the timer.
std::string Parameter(const char* key) {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    return remote != nullptr ? remote->GetParameter(key) : std::string();
}

// Null means there is no downloader at the moment; callers treat that like downloads that have not
// finished.
CrossPromoDownloader* Downloader() {
    return CrossPromoDownloader::HasInstance() ? CrossPromoDownloader::Instance() : nullptr;
}

// The whole text has to be a non-negative number that fits an int: "45" gives 45 and "0" gives 0,
// while "45s", "-5" or a number too large gives the default of 30.
int ParseChangeTimer(const std::string& text) {
    int seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
        Log::Error("CrossPromo: \"PromoChangeTimer\" \"" + text + "\" is not a whole number of seconds; " +
                   std::to_string(CrossPromo::kDefaultPromoChangeTimer) + " it is");
        return CrossPromo::kDefaultPromoChangeTimer;
    }
    return seconds;
}

}  // namespace

void CrossPromo::SetSceneData(const SceneData& data) {
    ENGINE_ASSERT(data.rawImage != nullptr);
    ENGINE_ASSERT(data.videoPlayer != nullptr);
    ENGINE_ASSERT(data.gameName != nullptr);
    ENGINE_ASSERT(data.button != nullptr);
    _scene = data;
    // Setting the scene data again must not subscribe again, or one tap would run OnImageClick
    // twice.
    if (!_subscribed) {
        _scene.button->OnClick().Subscribe(this, &CrossPromo::OnImageClick);
        _subscribed = true;
    }
}

void CrossPromo::OnDestroy() {
    if (_subscribed && _scene.button != nullptr) _scene.button->OnClick().UnsubscribeAll(this);
}

void CrossPromo::Show() {
    if (Parameter(G::RemoteConfigPromoEnabled) == "1") GetGameObject()->SetActive(true);
    Log::Info("try to show cross-promo");
    const CrossPromoDownloader* downloader = Downloader();
    // Either the game is shown now or one wait is started. An object inactive in the hierarchy
    // starts no wait, and a wait already held is not doubled.
    if (downloader != nullptr && downloader->DownloadCompleted()) {
        InitCrossPromo();
    } else if (GetGameObject()->ActiveInHierarchy() && !_waiting) {
        // The first show comes before the videos: the tile fills in when they are handled.
        _waiting = StartRoutine(AwaitDownloads());
    }
}

engine::Routine CrossPromo::AwaitDownloads() {
    // The downloader is looked up afresh on each check, so it may appear after the wait has begun.
    co_await engine::WaitUntil([] {
        const CrossPromoDownloader* downloader = Downloader();
        return downloader != nullptr && downloader->DownloadCompleted();
    });
    InitCrossPromo();
}

void CrossPromo::InitCrossPromo() {
    GetGameObject()->SetActive(true);
    _promoChangeTimer = ParseChangeTimer(Parameter(G::RemoteConfigPromoChangeTimer));
    // Rebuilt on each call, so videos cached since the last show are included.
    _allPromoApps = PlayableApps();
    if (_allPromoApps.empty()) {
        Log::Warning("CrossPromo: no promoted game has its video cached; the tile stays hidden");
        GetGameObject()->SetActive(false);
        return;
    }
    _currentTime = Times::current().Ticks();
    // _previousTime starts at 0, so a tile's first pass normally exceeds the timer and moves the
    // shared index, from -1 to 0 for the first tile.
    const double secondsSince =
        static_cast<double>(_currentTime - _previousTime) / engine::TimeSpan::kTicksPerSecond;
    // The comparison is strict: with a timer of 30, a show after exactly 30 s keeps the game and
    // one after 30.1 s moves on. Shows that keep the game leave _previousTime alone, so the time
    // adds up across them.
    if (secondsSince > _promoChangeTimer) {
        ChangeAppIndex();
        _previousTime = _currentTime;
    }
    SetCurrentApp();
}

// A game needs both an entry in the local config and a video file on disk; one lacking either is
// skipped without an error.
std::vector<WebAppAdInfo> CrossPromo::PlayableApps() const {
    std::vector<WebAppAdInfo> apps;
    const CrossPromoDownloader* downloader = Downloader();
    if (downloader == nullptr) return apps;
    for (const std::string& id : downloader->PromotedGames()) {
        const auto entry = downloader->LocalConfig().find(id);
        if (entry == downloader->LocalConfig().end()) continue;
        const std::optional<std::filesystem::path> file = CrossPromoDownloader::CachePath(id);
        std::error_code error;
        // The overload with an error code returns false when the file cannot be examined, instead
        // of throwing.
        if (file && std::filesystem::is_regular_file(*file, error)) apps.push_back(entry->second);
    }
    return apps;
}

void CrossPromo::ChangeAppIndex() {
    // Steps through the list and wraps: with three games the index goes 0, 1, 2, 0.
    ++_promotedAppIndex;
    if (_promotedAppIndex >= static_cast<int>(_allPromoApps.size())) _promotedAppIndex = 0;
}

// Needs a non-empty _allPromoApps, which InitCrossPromo makes sure of; falling back to index 0
// relies on it.
void CrossPromo::SetCurrentApp() {
    if (_promotedAppIndex < 0 || _promotedAppIndex >= static_cast<int>(_allPromoApps.size())) {
        // Another tile's count may have run past this one's list.
        Log::Error("Error at SetCurrentApp: no game at index " + std::to_string(_promotedAppIndex));
        _promotedAppIndex = 0;
    }
    _promotedApp = _allPromoApps[static_cast<std::size_t>(_promotedAppIndex)];
    _scene.videoPlayer->SetSource(*CrossPromoDownloader::CachePath(_promotedApp.Id));
    _scene.gameName->SetText(_promotedApp.Name);
    PlayVideo();
}

void CrossPromo::PlayVideo() {
    // Ends an earlier start-up still waiting for the player, so two routines do not drive it at
    // once.
    StopRoutine(_playing);
    _playing = StartRoutine(PlayRoutine());
}

engine::Routine CrossPromo::PlayRoutine() {
    platform::VideoPlayer* player = _scene.videoPlayer;
    player->Prepare();
    // Checks once per frame until the player is ready. A failure ends the routine before the image
    // is touched, so the tile keeps what it showed.
    while (!player->IsPrepared()) {
        if (player->Failed()) {
            Log::Error("PlayVideo error: " + player->Error());
            co_return;
        }
        co_await engine::NextFrame();
    }
    // The texture is taken only once the player is prepared, and the image is activated after
    // receiving it.
    _scene.rawImage->SetTexture(player->TextureName());
    _scene.rawImage->GetGameObject()->SetActive(true);
    player->Play();
}

void CrossPromo::OnImageClick() {
    // A tap before any game has been chosen does nothing.
    if (_promotedApp.Id.empty()) return;
    if (Orvex::AnalyticsProvider* analytics = Orvex::ServiceProvider::Analytics())
        analytics->SendEvent("Cross_Promotion_tap", "Game_name", _promotedApp.Name);
    const std::string ping = PingAddress(_promotedApp.AndroidTenjinURL);
    // Only http and https links are pinged. A link with another scheme, or an empty one, is
    // logged, and the store page opens either way.
    if (ping.starts_with("https://") || ping.starts_with("http://")) {
        platform::HttpClient::Get({.url = ping, .maxBytes = kMaxPingAnswerBytes},
                                  [](const platform::HttpResponse&) {});
    } else {
        Log::Error("CrossPromo: the attribution link \"" + _promotedApp.AndroidTenjinURL +
                   "\" is not an http(s) address");
    }
    platform::LinkOpener::Open(_promotedApp.AndroidURL);
}

std::string CrossPromo::PingAddress(const std::string& link) {
    // Joins with the right separator: "x" becomes "x?redirect=false" and "x?id=7" becomes
    // "x?id=7&redirect=false".
    return link + (link.find('?') == std::string::npos ? "?redirect=false" : "&redirect=false");
}

void CrossPromo::Describe(nlohmann::json& state) const {
    state["promotedApp"] = _promotedApp.Id;
}

}  // namespace Zentrik
