#pragma once

#include "engine/runtime/Subscription.h"
#include "game/screens/PromoVideo.h"
#include "game/screens/WebAppAdInfo.h"
#include "game/ui/MonoSingleton.h"

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace platform {
struct HttpResponse;
}  // namespace platform

namespace Zentrik {

// Fetches the promotion document once per run (after the remote configuration's fetch), keeps the
// stored copy "cross_promo_config" in step with it and caches each promoted game's video as
// promo/<Id>.mp4 in the data folder. A game counts as had only once its video is in the cache.
class CrossPromoDownloader : public Orvex::MonoSingleton<CrossPromoDownloader> {
public:
    static constexpr const char* PatternSeparator = "@";
    static constexpr const char* StoreKey = "cross_promo_config";
    static constexpr const char* CacheFolderName = "promo";
    static constexpr std::size_t kMaxDocumentBytes = 256 * 1024;
    static constexpr std::size_t kMaxVideoBytes = 32 * 1024 * 1024;
    static constexpr float kVideoTimeoutSeconds = 120.0f;

    void Initialize();
    // The document's text as fetched: reads it, corrects the stored copy and starts the videos.
    void ReadDocument(std::string text);
    void PrepareFiles();
    void GetPatternFromServer();
    void ParsePromoPattern(const std::string& pattern);
    void FixJson();
    void SerializeAppsInfo();
    void RemoveObsoleteItems();
    void LocalConfigCorrection();

    // The stored copy after correction: the games whose video is cached, by id.
    const std::map<std::string, WebAppAdInfo>& LocalConfig() const { return _localConfig; }
    // The ids to promote, in the order the pattern gives them.
    const std::vector<std::string>& PromotedGames() const { return _promotedGames; }
    // Every queued video has been handled, well or not.
    bool DownloadCompleted() const { return _downloadCompleted; }
    bool IsEnabled() const { return _isEnabled; }

    // The cache folder, none before the data folder is open.
    static std::optional<std::filesystem::path> CacheFolder();
    // The cache file of `id`, none when the id may not name a file or the path leaves the folder.
    static std::optional<std::filesystem::path> CachePath(const std::string& id);

    void OnDestroy() override;

protected:
    void Init() override;

private:
    void OnDocument(const platform::HttpResponse& response);
    void QueueVideo(const WebAppAdInfo& info);
    void DownloadNext();
    void OnVideo(const PromoVideo& video, const platform::HttpResponse& response);
    bool StoreVideo(const std::filesystem::path& target, const std::string& bytes,
                    std::string& problem) const;
    void LoadLocalConfig();
    void SaveLocalConfig() const;
    void DeleteCacheFile(const std::string& id) const;

    std::map<std::string, WebAppAdInfo> _cloudConfig;
    std::map<std::string, WebAppAdInfo> _localConfig;
    std::vector<std::string> _promotedGames;
    std::vector<PromoVideo> _videoDownloadList;
    std::size_t _nextVideo = 0;
    std::string _pattern;
    std::string _download;
    bool _downloadCompleted = false;
    bool _isEnabled = false;
    bool _initialized = false;
    engine::Subscription _fetchSubscription;
};

}  // namespace Zentrik
