/*
 * Checks how promoted games are read, cached and kept. Entries are first tested alone:
 * WebAppAdInfo accepts or refuses a JSON entry, and its id becomes the name of a cache file. The
 * downloader tests then prepare a state from cached files and stored entries, hand over a document
 * through Read, and look at the local configuration, the store and the folder. A remote pattern or
 * the one in the document decides which games stay, so SetUp puts the remote overrides in place
 * before a downloader is spawned.
 */
#include "game/screens/CrossPromo.h"
#include "game/screens/CrossPromoDownloader.h"
#include "game/screens/WebAppAdInfo.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "game/services/BaseRemoteConfigProvider.h"
#include "game/services/ServiceProvider.h"
#include "game/services/StorageModule.h"
#include "platform/DataFolder.h"
#include "platform/PosixFileSystem.h"
#include "platform/testing/MemoryStores.h"
#include "tests/game/core/RemoteOverrides.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace Zentrik {
namespace {

using nlohmann::json;

// A valid entry that the refusal cases alter one field at a time. It has no Apple fields, which
// shows that they are optional.
json Entry() {
    return {{"Id", "ropeflick"},
            {"Version", 2},
            {"Name", "Rope Flick"},
            {"VideoURL", "https://cdn.example/ropeflick.mp4"},
            {"AndroidURL", "https://play.google.com/store/apps/details?id=a"},
            {"AndroidTenjinURL", "https://click.example/a"}};
}

TEST(WebAppAdInfoTest, AnEntryIsReadWholeOrRefusedWithItsCause) {
    std::string problem;
    const std::optional<WebAppAdInfo> good = WebAppAdInfo::Read(Entry(), problem);
    ASSERT_TRUE(good) << problem;
    EXPECT_EQ(good->Version, 2);
    EXPECT_EQ(good->AppleURL, "") << "the Apple fields may be left out";

    struct Case {
        const char* field;
        json value;  // null: the field is removed
        const char* cause;
    };
    // The 65-letter id is one past the limit of 64. A version given as the text "2" or as 2.5 is
    // refused too, since it has to be a whole number. AppleURL may be absent, but if present it
    // must be a text.
    const Case cases[] = {
        {"Id", nullptr, "no \"Id\""},
        {"Id", "../evil", "may not name a file"},
        {"Id", "", "may not name a file"},
        {"Id", std::string(65, 'a'), "may not name a file"},
        {"Id", "a b", "may not name a file"},
        {"Version", "2", "\"Version\""},
        {"Version", 2.5, "\"Version\""},
        {"Name", 7, "\"Name\" is not a text"},
        {"VideoURL", nullptr, "no \"VideoURL\""},
        {"AppleURL", false, "\"AppleURL\" is not a text"},
    };
    for (const Case& c : cases) {
        json entry = Entry();
        if (c.value.is_null())
            entry.erase(c.field);
        else
            entry[c.field] = c.value;
        // Cleared so that a cause left by an earlier case cannot satisfy the search below.
        problem.clear();
        EXPECT_FALSE(WebAppAdInfo::Read(entry, problem)) << c.field << " " << c.value;
        EXPECT_NE(problem.find(c.cause), std::string::npos) << problem;
    }
    // An array is valid JSON but not an object, so there are no fields to look up.
    EXPECT_FALSE(WebAppAdInfo::Read(json::array(), problem));
}

// Letters, digits, underscore and hyphen pass. Dots, slashes, control characters and non-ASCII
// bytes do not, so an id cannot leave the folder or bring its own file extension.
TEST(WebAppAdInfoTest, IdsOfSixtyFourSafeCharactersNameFiles) {
    EXPECT_TRUE(WebAppAdInfo::IsValidId("Rope_flick-2"));
    EXPECT_TRUE(WebAppAdInfo::IsValidId(std::string(64, 'z')));
    for (const char* id : {"..", "a/b", "a\\b", "a.mp4", "\xC3\xA9t\xC3\xA9", "a\nb"})
        EXPECT_FALSE(WebAppAdInfo::IsValidId(id)) << id;
}

class CrossPromoCacheTest : public engine::test::EngineFixture {
protected:
    platform::test::MemoryStores stores;
};

// An accepted id yields the path with ".mp4" appended. A refused one yields no path, and the log
// names the id.
TEST_F(CrossPromoCacheTest, CachePathsStayInsideThePromoFolder) {
    EXPECT_EQ(CrossPromoDownloader::CachePath("ropeflick"),
              std::filesystem::path("/data/promo/ropeflick.mp4"));
    EXPECT_FALSE(CrossPromoDownloader::CachePath("../evil"));
    EXPECT_FALSE(CrossPromoDownloader::CachePath(""));
    EXPECT_TRUE(Logged().Contains("the id \"../evil\" may not name a cache file"));
}

// The parameter is joined with "?" when the address has no query yet and with "&" when it has one.
TEST(CrossPromoTest, ThePingAddressAddsRedirectFalseToAnyQuery) {
    EXPECT_EQ(CrossPromo::PingAddress("https://t.example/c"), "https://t.example/c?redirect=false");
    EXPECT_EQ(CrossPromo::PingAddress("https://t.example/c?id=4"), "https://t.example/c?id=4&redirect=false");
}

using test::RemoteOverrides;

// The downloader on a real data folder (the cache files are real files), its document handed over as
// fetched. Videos at no http(s) address are skipped, so nothing goes to the network.
class CrossPromoDownloaderTest : public engine::test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The process id and the test name go into the folder name, so tests running at the same
        // time do not share cache files.
        _folder = std::filesystem::temp_directory_path() /
                  ("zentrik_promo_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder / "promo");
        // The data folder is set before StorageModule is initialised and before the services are
        // spawned. The pointer to _fs stays registered until TearDown resets it.
        platform::DataFolder::SetCurrent(platform::DataFolder(_folder), &_fs);
        Orvex::StorageModule::Initialize();
        engine::GameObject* services = Spawn("Services");
        remote = services->AddComponent<RemoteOverrides>();
        // The pattern "default" leaves the choice to the document's own pattern; tests that put
        // another value here override it.
        remote->overrides = {{"PromoEnabled", "1"}, {"PromoPattern", "default"}, {"ConfigPromoURL", "none:"}};
        Orvex::ServiceProvider::SceneData data;
        data.remoteConfig = remote;
        data.utilizePreloaderScene = false;
        Spawn("ServiceProvider")->AddComponent<Orvex::ServiceProvider>(data);
    }
    void TearDown() override {
        // The engine objects go first, then the data folder is reset while _fs still exists, and
        // the directory is removed last, when nothing uses it.
        EngineFixture::TearDown();
        platform::DataFolder::SetCurrent(std::nullopt);
        std::filesystem::remove_all(_folder);
    }

    // An entry whose video address starts with "none:", so an attempt to fetch it ends in a logged
    // error that Skipped can count.
    static json Game(const std::string& id, int version) {
        json entry = Entry();
        entry["Id"] = id;
        entry["Version"] = version;
        entry["VideoURL"] = "none:" + id;
        return entry;
    }
    // The format is the pattern, an "@" and the JSON. Document("b;a", items) gives
    // b;a@{"Items":[...]}, with game ids separated by semicolons.
    static std::string Document(const std::string& pattern, const json& items) {
        return pattern + "@" + json{{"Items", items}}.dump();
    }
    void Cache(const std::string& id) { std::ofstream(_folder / "promo" / (id + ".mp4")) << "old"; }
    bool Cached(const std::string& id) const {
        return std::filesystem::exists(_folder / "promo" / (id + ".mp4"));
    }
    // Replaces the whole stored object, keyed by id, as though these entries had been downloaded
    // in an earlier run.
    void Store(const std::vector<json>& entries) {
        json stored = json::object();
        for (const json& entry : entries) stored[entry["Id"].get<std::string>()] = entry;
        Orvex::StorageModule::SetValue<json>(CrossPromoDownloader::StoreKey, stored);
    }
    // A fresh downloader reading `document`.
    CrossPromoDownloader* Read(const std::string& document) {
        auto* downloader = SpawnWith<CrossPromoDownloader>("CrossPromoDownloader");
        downloader->ReadDocument(document);
        return downloader;
    }
    // One such error stands for one attempt to fetch the video, so 0 means the cached file was
    // considered current.
    int Skipped(const std::string& id) const {
        return Logged().Count(engine::LogLevel::Error,
                              "the video of \"" + id + "\" is not at an http(s) address");
    }

    RemoteOverrides* remote = nullptr;

private:
    std::filesystem::path _folder;
    platform::PosixFileSystem _fs;
};

// The document lists a before b, yet the promoted order is b, a, because the pattern decides it.
// Game a is promoted but has no file, so it is missing from the local configuration even though
// downloading counts as completed.
TEST_F(CrossPromoDownloaderTest, TheDocumentsPatternPromotesItsGamesInOrderAndOnlyCachedOnesCount) {
    Cache("b");
    Store({Game("b", 1)});
    CrossPromoDownloader* downloader = Read(Document("b;a", {Game("a", 1), Game("b", 1)}));
    EXPECT_EQ(downloader->PromotedGames(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Skipped("a"), 1) << "a has no video yet";
    EXPECT_EQ(Skipped("b"), 0) << "b is cached at its version";
    EXPECT_TRUE(downloader->DownloadCompleted());
    ASSERT_EQ(downloader->LocalConfig().size(), 1u);
    EXPECT_TRUE(downloader->LocalConfig().contains("b"));
}

TEST_F(CrossPromoDownloaderTest, AGameLeftOutOfThePatternLosesItsEntryAndItsFile) {
    Cache("a");
    Cache("b");
    Store({Game("a", 1), Game("b", 1)});
    // This remote pattern wins over the document's "a;b", so a is dropped from the local
    // configuration, from the store and from the folder.
    remote->overrides["PromoPattern"] = "b";
    CrossPromoDownloader* downloader = Read(Document("a;b", {Game("a", 1), Game("b", 1)}));
    EXPECT_FALSE(Cached("a"));
    EXPECT_TRUE(Cached("b"));
    EXPECT_FALSE(downloader->LocalConfig().contains("a"));
    EXPECT_FALSE(Orvex::StorageModule::GetValue<json>(CrossPromoDownloader::StoreKey).contains("a"));
}

// Game a is stored at version 1 and offered at 2, so a fetch is tried; b is at 3 in both and is
// left alone. Because the fetch fails, the stored version must stay 1, or the next run would take
// the old video for the new one.
TEST_F(CrossPromoDownloaderTest, AGrownVersionIsFetchedAgainAndCountsOnlyOnceItArrives) {
    Cache("a");
    Cache("b");
    Store({Game("a", 1), Game("b", 3)});
    CrossPromoDownloader* downloader = Read(Document("a;b", {Game("a", 2), Game("b", 3)}));
    EXPECT_EQ(Skipped("a"), 1);
    EXPECT_EQ(Skipped("b"), 0);
    EXPECT_EQ(downloader->LocalConfig().at("a").Version, 1) << "the new video never came";
    EXPECT_TRUE(Cached("a")) << "the old video stays";
}

// Covers a missing separator, broken JSON, Items that is not an array, an empty list and extreme
// nesting. Whichever stage refuses the document, the cached file and the stored entry must
// survive.
TEST_F(CrossPromoDownloaderTest, BrokenDocumentsAreLoggedAndChangeNothing) {
    Cache("a");
    Store({Game("a", 1)});
    // Game a is in the pattern, so it would not be removed merely for being left out.
    remote->overrides["PromoPattern"] = "a";
    const std::pair<const char*, std::string> cases[] = {
        {"FixJson Error", "no separator"},
        {"SerializeAppsInfo Error", "a@{broken"},
        {"SerializeAppsInfo Error", "a@{\"Items\": {}}"},
        {"LocalConfigCorrection Exception", "a@{\"Items\": []}"},
        {"nested more than 64 deep",
         "a@{\"Items\": [" + std::string(100000, '[') + std::string(100000, ']') + "]}"},
    };
    for (const auto& [error, document] : cases) {
        CrossPromoDownloader* downloader = Read(document);
        EXPECT_TRUE(Logged().Contains(error)) << document;
        EXPECT_TRUE(Cached("a")) << document;
        EXPECT_TRUE(Orvex::StorageModule::GetValue<json>(CrossPromoDownloader::StoreKey).contains("a"))
            << document;
        // The old downloader is destroyed, and a frame passes, before the next case spawns
        // another.
        engine::Object::Destroy(downloader->GetGameObject());
        RunFrames(1);
    }
}

}  // namespace
}  // namespace Zentrik
