/*
 * Times ReadDocument on a document of 100 entries that the stored copy and the cache folder
 * already match. Setup creates a folder of real files, makes it the data folder, and only then
 * starts the storage and the service provider, whose remote config is a stub. One loop builds the
 * same entries three ways: for the document, for the stored copy and as cached files.
 */
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "game/screens/CrossPromoDownloader.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/PosixFileSystem.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;

// Answers from constants, so the service provider has a remote config that needs no server.
class BenchRemote final : public Orvex::BaseRemoteConfigProvider {
public:
    std::string GetParameter(const std::string& key) override {
        if (key == "PromoEnabled") return "1";
        if (key == "PromoPattern") return "default";
        return "";  // no document address: nothing is fetched
    }
};

// The promotion document read and the stored copy corrected for 100 games, each already cached at its
// version, as on every start after the first: the pattern, the entries, the stored copy read, checked
// against the cache folder and written back.
void BM_PromoDocumentCorrection100(benchmark::State& state) {
    engine::FrameLoop::Shutdown();
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zentrik_bench_promo_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "promo");
    platform::PosixFileSystem fs;
    // The file system is a local passed by address, so the current data folder is cleared again
    // before this function ends.
    platform::DataFolder::SetCurrent(platform::DataFolder(folder), &fs);
    engine::Scene* scene = engine::SceneManager::CreateScene("Bench");
    Orvex::StorageModule::Initialize();
    Orvex::ServiceProvider::SceneData data;
    data.remoteConfig = scene->CreateGameObject("Remote")->AddComponent<BenchRemote>();
    data.utilizePreloaderScene = false;
    scene->CreateGameObject("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);

    std::string pattern;
    json items = json::array();
    json stored = json::object();
    for (int i = 0; i < 100; ++i) {
        const std::string id = "game_" + std::to_string(i);
        // The separator goes before every id but the first, giving game_0;game_1 and so on with
        // none trailing.
        pattern += (i == 0 ? "" : ";") + id;
        const json entry = {{"Id", id},
                            {"Version", 3},
                            {"Name", "Game " + std::to_string(i)},
                            {"VideoURL", "https://cdn.example/" + id + ".mp4"},
                            {"AndroidURL", "https://play.google.com/store/apps/details?id=com.example." + id},
                            {"AppleURL", ""},
                            {"AndroidTenjinURL", "https://click.example/" + id},
                            {"AppleTenjinURL", ""}};
        items.push_back(entry);
        // The same object goes into the document's array and the stored copy, so version 3 stands
        // on both sides. Changing only one of them would change the work measured.
        stored[id] = entry;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // ReadDocument runs.
        std::ofstream(folder / "promo" / (id + ".mp4")) << "cached";
    }
    Orvex::StorageModule::SetValue<json>(Zentrik::CrossPromoDownloader::StoreKey, stored);
    // The pattern comes first, then @, then the JSON text. The inner braces form a key and value
    // pair, which makes the JSON an object with the one key Items.
    const std::string document = pattern + "@" + json{{"Items", items}}.dump();
    auto* downloader =
        scene->CreateGameObject("CrossPromoDownloader")->AddComponent<Zentrik::CrossPromoDownloader>();
    for (auto _ : state) downloader->ReadDocument(document);
    // Read once after the loop, to be set against the 100 entries in the document.
    state.counters["cached"] = static_cast<double>(downloader->LocalConfig().size());
    engine::FrameLoop::Shutdown();
    platform::DataFolder::SetCurrent(std::nullopt);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PromoDocumentCorrection100)->Unit(benchmark::kMicrosecond);

}  // namespace
