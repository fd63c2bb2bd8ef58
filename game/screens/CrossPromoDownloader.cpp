/*
 * Keeps a local cache of promotion videos in step with a document fetched over HTTP. Remote
 * parameters decide whether the work starts and which address is asked; the answer is split at its
 * first "@" into an id list and JSON entries, which are compared with the stored copy. Control
 * then moves through callbacks, with DownloadNext and OnVideo calling each other until the queue
 * is used up. _pattern and _download carry text from step to step, so the order of the calls in
 * PrepareFiles matters, as does the order of the load, prune and correct calls that end
 * SerializeAppsInfo.
 */
#include "game/screens/CrossPromoDownloader.h"

#include "engine/runtime/Log.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/GlobalConstants.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/HttpClient.h"
#include "platform/JsonValues.h"
#include "platform/VideoDecoder.h"
#include "game/services/TextSplit.h"

#include <algorithm>
#include <fstream>
#include <system_error>

namespace Zentrik {

namespace {

using G = Orvex::GlobalConstants;
using engine::Log;

// Opening a file as a video takes a few milliseconds; a file that is none fails at once.
constexpr double kVideoCheckSeconds = 2.0;

std::string Parameter(const char* key) {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    return remote != nullptr ? remote->GetParameter(key) : std::string();
}

bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}

}  // namespace

void CrossPromoDownloader::Init() {
    Orvex::BaseRemoteConfigProvider* remote = Orvex::ServiceProvider::RemoteConfig();
    if (remote == nullptr || remote->FetchCompleted()) {
        Initialize();
        return;
    }
    // The remote values decide whether anything happens, so the work waits for their fetch.
    _fetchSubscription = remote->FetchComplete.Scoped(this, &CrossPromoDownloader::Initialize);
}

void CrossPromoDownloader::OnDestroy() {
    _fetchSubscription.Reset();
    MonoSingleton::OnDestroy();
}

void CrossPromoDownloader::Initialize() {
    if (_initialized) return;
    // Set before the checks below, so a disabled feature or a refused address is final for this
    // object; a later call does not read the parameters again.
    _initialized = true;
    _isEnabled = Parameter(G::RemoteConfigPromoEnabled) == "1";
    if (!_isEnabled) return;
    _pattern = Parameter(G::RemoteConfigPromoPattern);
    const std::string url = Parameter(G::RemoteConfigPromoURL);
    if (!IsWebAddress(url)) {
        Log::Error("CrossPromoDownloader->DownloadConfig: \"" + url + "\" is not an http(s) address");
        return;
    }
    engine::Ref<CrossPromoDownloader> self(this);
    platform::HttpClient::Get({.url = url, .maxBytes = kMaxDocumentBytes},
                              [self](const platform::HttpResponse& response) {
                                  if (self) self->OnDocument(response);
                              });
}

void CrossPromoDownloader::OnDocument(const platform::HttpResponse& response) {
    // A failed fetch ends the run here. The stored copy is not even loaded, so LocalConfig() stays
    // empty, the cached files are left alone and DownloadCompleted() stays false.
    if (!response.Succeeded() || response.body.empty()) {
        const std::string cause = response.Succeeded() ? "an empty answer" : response.error;
        Log::Error("CrossPromoDownloader->DownloadConfig: www is null or empty (" + cause + ")");
        return;
    }
    ReadDocument(response.body);
}

void CrossPromoDownloader::ReadDocument(std::string text) {
    _download = std::move(text);
    PrepareFiles();
}

// For the text "a;b@{...}" and the pattern "default", the pattern becomes "a;b" and the text is
// then cut to "{...}". FixJson has to follow GetPatternFromServer because it removes the prefix
// and the separator that GetPatternFromServer searches for.
void CrossPromoDownloader::PrepareFiles() {
    if (_pattern == "default") GetPatternFromServer();
    ParsePromoPattern(_pattern);
    FixJson();
    SerializeAppsInfo();
}

void CrossPromoDownloader::GetPatternFromServer() {
    const std::size_t separator = _download.find(PatternSeparator);
    if (separator == std::string::npos) {
        Log::Error("GetPatternFromServer Error: the document has no \"@\"");
        _pattern.clear();
        return;
    }
    _pattern = _download.substr(0, separator);
}

// Keeps the first occurrence of each id and the order given: "a;;b;a" yields a, then b.
// LocalConfigCorrection walks this list, so the videos are queued in the same order.
void CrossPromoDownloader::ParsePromoPattern(const std::string& pattern) {
    for (std::string& id : Orvex::SplitText(pattern, ';')) {
        if (id.empty()) continue;
        if (std::find(_promotedGames.begin(), _promotedGames.end(), id) == _promotedGames.end())
            _promotedGames.push_back(std::move(id));
    }
    if (_promotedGames.empty())
        Log::Error("ParseInterPattern Error: the pattern \"" + pattern + "\" names no game");
}

void CrossPromoDownloader::FixJson() {
    const std::size_t separator = _download.find(PatternSeparator);
    if (separator == std::string::npos) {
        Log::Error("FixJson Error: the document has no \"@\" before its entries");
        _download.clear();
        return;
    }
    // Only the first "@" cuts, so later ones inside the JSON survive. The cut is made for a
    // configured pattern too, so the document needs its separator either way.
    _download = _download.substr(separator + 1);
}

void CrossPromoDownloader::SerializeAppsInfo() {
    nlohmann::json parsed;
    std::string problem;
    const bool isJson = platform::ParseJson(_download, parsed, problem, kMaxDocumentBytes);
    // The order of the tests matters: on a non-const json, operator[] throws for an array or a
    // string and inserts a null for an absent key.
    const bool hasItems = parsed.is_object() && parsed.contains("Items") && parsed["Items"].is_array();
    if (!isJson) {
        Log::Error("SerializeAppsInfo Error: the entries are not JSON: " + problem);
    } else if (!hasItems) {
        Log::Error("SerializeAppsInfo Error: the entries are not an object with an \"Items\" array");
    } else {
        for (const nlohmann::json& item : parsed["Items"]) {
            std::string problem;
            if (std::optional<WebAppAdInfo> info = WebAppAdInfo::Read(item, problem)) {
                // std::move is only a cast here; the content moves in the assignment, after
                // info->Id has served as the key. Of two entries with the same id the later one
                // stays.
                _cloudConfig[info->Id] = *std::move(info);
            } else {
                Log::Error("SerializeAppsInfo Error: an entry is skipped: " + problem);
            }
        }
    }
    // Runs after unreadable entries as well. Stored games outside the pattern are still pruned,
    // while promoted ones keep their entries and files because the correction has no document
    // entry to compare.
    LoadLocalConfig();
    RemoveObsoleteItems();
    LocalConfigCorrection();
}

void CrossPromoDownloader::LoadLocalConfig() {
    _localConfig.clear();
    const nlohmann::json stored =
        Orvex::StorageModule::GetValue<nlohmann::json>(StoreKey, nlohmann::json::object());
    if (!stored.is_object()) {
        Log::Error(std::string("CrossPromoDownloader: the stored \"") + StoreKey +
                   "\" is not an object; starting empty");
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        std::string problem;
        std::optional<WebAppAdInfo> info = WebAppAdInfo::Read(value, problem);
        // Key and id must agree, since the key later picks both the document's entry and the cache
        // file.
        if (info && info->Id == key) {
            _localConfig[key] = *std::move(info);
        } else {
            Log::Error("CrossPromoDownloader: the stored entry \"" + key +
                       "\" is dropped: " + (problem.empty() ? "its id differs" : problem));
        }
    }
}

void CrossPromoDownloader::SaveLocalConfig() const {
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [id, info] : _localConfig) stored[id] = info;
    Orvex::StorageModule::SetValue<nlohmann::json>(StoreKey, stored);
}

void CrossPromoDownloader::RemoveObsoleteItems() {
    for (auto it = _localConfig.begin(); it != _localConfig.end();) {
        if (std::find(_promotedGames.begin(), _promotedGames.end(), it->first) != _promotedGames.end()) {
            ++it;
            continue;
        }
        // The file goes first because erase destroys the key that names it. Erase then returns the
        // next position, which is why the loop header does not advance.
        DeleteCacheFile(it->first);
        it = _localConfig.erase(it);
    }
}

void CrossPromoDownloader::LocalConfigCorrection() {
    for (const std::string& id : _promotedGames) {
        const auto cloud = _cloudConfig.find(id);
        if (cloud == _cloudConfig.end()) {
            Log::Error("LocalConfigCorrection Exception: the document has no entry \"" + id +
                       "\"; it is skipped");
            continue;
        }
        // A video is queued when the game is new, its stored version is lower or its file is
        // missing. Stored 2 against 3 queues; 3 against 3 queues only if the file is gone.
        const auto local = _localConfig.find(id);
        const std::optional<std::filesystem::path> file = CachePath(id);
        std::error_code error;
        const bool cached = file && std::filesystem::is_regular_file(*file, error);
        // The stored entry takes the document's only once the new video is in the cache.
        if (local == _localConfig.end() || local->second.Version < cloud->second.Version || !cached)
            QueueVideo(cloud->second);
    }
    // Saved before the first download, so the pruning lasts even if no video arrives.
    SaveLocalConfig();
    DownloadNext();
}

void CrossPromoDownloader::QueueVideo(const WebAppAdInfo& info) {
    _videoDownloadList.push_back({.Id = info.Id, .VideoURL = info.VideoURL});
}

// Starts one request at a time and returns; OnVideo calls back in for the next. The index moves on
// before the request, so a failed video is not tried twice in a run, and the loop itself only
// steps over refused addresses.
void CrossPromoDownloader::DownloadNext() {
    while (_nextVideo < _videoDownloadList.size()) {
        const PromoVideo video = _videoDownloadList[_nextVideo++];
        if (!IsWebAddress(video.VideoURL)) {
            Log::Error("CrossPromoDownloader: the video of \"" + video.Id +
                       "\" is not at an http(s) address");
            continue;
        }
        engine::Ref<CrossPromoDownloader> self(this);
        platform::HttpClient::Get(
            {.url = video.VideoURL, .timeoutSeconds = kVideoTimeoutSeconds, .maxBytes = kMaxVideoBytes},
            [self, video](const platform::HttpResponse& response) {
                if (self) self->OnVideo(video, response);
            });
        return;
    }
    _downloadCompleted = true;
}

// StoreVideo fills problem when it returns false, so its failures reach the log below like the
// others. Whatever the outcome, the next video follows.
void CrossPromoDownloader::OnVideo(const PromoVideo& video, const platform::HttpResponse& response) {
    std::string problem;
    const std::optional<std::filesystem::path> target = CachePath(video.Id);
    if (!response.Succeeded()) {
        problem = response.error;
    } else if (response.body.empty()) {
        problem = "an empty answer";
    } else if (!target) {
        problem = "no cache folder";
    } else if (StoreVideo(*target, response.body, problem)) {
        // at() finds the id because only entries of _cloudConfig are queued. Until StoreVideo
        // succeeds the old entry and the old file stand, so a failed update leaves the previous
        // video in place.
        _localConfig[video.Id] = _cloudConfig.at(video.Id);
        SaveLocalConfig();
    }
    if (!problem.empty()) {
        Log::Error("CrossPromoDownloader: the video of \"" + video.Id + "\" is not cached (" + problem +
                   "); it is asked for again at the next run");
    }
    DownloadNext();
}

// Writes to a ".part" file beside the target, checks it as a video and only then renames it, so a
// half-written or undecodable download does not get the final name.
bool CrossPromoDownloader::StoreVideo(const std::filesystem::path& target, const std::string& bytes,
                                      std::string& problem) const {
    std::error_code error;
    std::filesystem::create_directories(target.parent_path(), error);
    std::filesystem::path temporary = target;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            problem = "it could not be written";
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    {
        platform::VideoDecoder check(temporary);
        if (check.AwaitOpened(kVideoCheckSeconds) != platform::VideoDecoder::State::Ready) {
            problem = "not a video: " + check.Error();
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    // The decoder's scope has ended by now. Rename replaces an existing file of that name, so the
    // earlier video stays until the new one has passed the check.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        problem = "it could not be put in place: " + error.message();
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

void CrossPromoDownloader::DeleteCacheFile(const std::string& id) const {
    const std::optional<std::filesystem::path> file = CachePath(id);
    if (!file) return;
    std::error_code error;
    std::filesystem::remove(*file, error);
}

std::optional<std::filesystem::path> CrossPromoDownloader::CacheFolder() {
    const platform::DataFolder* data = platform::DataFolder::Current();
    if (data == nullptr) return std::nullopt;
    return (data->Path() / CacheFolderName).lexically_normal();
}

std::optional<std::filesystem::path> CrossPromoDownloader::CachePath(const std::string& id) {
    if (!WebAppAdInfo::IsValidId(id)) {
        Log::Error("CrossPromoDownloader: the id \"" + id + "\" may not name a cache file");
        return std::nullopt;
    }
    const std::optional<std::filesystem::path> folder = CacheFolder();
    if (!folder) return std::nullopt;
    const std::filesystem::path file = (*folder / (id + ".mp4")).lexically_normal();
    // Guards the folder even if an id passed the first check: "../x" would normalise to x.mp4
    // beside the folder, whose parent differs. CacheFolder is normalised too, or equal folders
    // could compare unequal.
    if (file.parent_path() != *folder) return std::nullopt;
    return file;
}

}  // namespace Zentrik
