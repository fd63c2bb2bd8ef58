/*
 * Plays the real binary against an HTTP server on loopback and checks the promotion tile of the
 * main screen, and in the last test the cheat zone. A test first fills the server with videos,
 * then calls Serve for the document and the remote values, and only then Play, which runs a timed
 * script to its quit. The results are read afterwards from scene dumps, recorded events, the log,
 * the save and the server's own counters. Requests arrive on other threads than the test's, so
 * what the handlers share with it is kept under a mutex.
 */
#include "platform/VideoEncoder.h"
#include "platform/testing/LoopbackServer.h"
#include "tests/app/RunFolderTest.h"
#include "tests/app/SceneDump.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace app::test {
namespace {

using nlohmann::json;

constexpr const char* kStart = "2026-12-22T10:00:00Z";
constexpr const char* kTile = "MainUI/MainGroup/CrossPromo";
// Ends at the dot so that an entry's id completes the package name.
constexpr const char* kStore = "https://play.google.com/store/apps/details?id=com.orvex.";

// A promotion server on loopback: the remote values at /remote, the document, the videos and the
// attribution clicks, each counted.
class PromoServer {
public:
    PromoServer()
        : _server("/remote", [this](httplib::Server& server) {
              // Registered ahead of the pattern below, which would match this path too; httplib
              // takes the first handler that fits.
              server.Get("/promo/config.json", [this](const httplib::Request&, httplib::Response& response) {
                  std::lock_guard lock(_mutex);
                  ++_hits["/promo/config.json"];
                  response.set_content(_document, "text/plain");
              });
              server.Get(R"(/promo/(.+))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             std::lock_guard lock(_mutex);
                             // Counted before the lookup, so a request that ends in 404 is a hit
                             // as well. The key is the whole path, while the video is looked up by
                             // the part after "/promo/", such as "ropeflick.mp4".
                             ++_hits[request.path];
                             const auto video = _videos.find(request.matches[1]);
                             if (video == _videos.end()) {
                                 response.status = 404;
                                 return;
                             }
                             response.set_content(video->second, "video/mp4");
                         });
              server.Get(R"(/click/(.+))",
                         [this](const httplib::Request& request, httplib::Response& response) {
                             std::lock_guard lock(_mutex);
                             // Stores the path and the bare value of the "redirect" parameter, not
                             // the query as sent: redirect=false on /click/ropeflick becomes
                             // "/click/ropeflick?false".
                             _clicks.push_back(request.path + "?" + request.get_param_value("redirect"));
                             response.set_content("ok", "text/plain");
                         });
          }) {}

    std::string Url(const std::string& path) const { return _server.Url(path); }
    void Values(const json& values) { _server.Answer(200, values.dump()); }
    void Document(std::string text) {
        std::lock_guard lock(_mutex);
        _document = std::move(text);
    }
    void Video(const std::string& file, std::string bytes) {
        std::lock_guard lock(_mutex);
        _videos[file] = std::move(bytes);
    }
    int Hits(const std::string& path) {
        std::lock_guard lock(_mutex);
        // Indexing the map adds a zero for a path that was never requested, so the answer is 0
        // then; it is also why this method cannot be const.
        return _hits[path];
    }
    std::vector<std::string> Clicks() {
        std::lock_guard lock(_mutex);
        return _clicks;
    }

    // A document entry served by this server.
    json Entry(const std::string& id, const std::string& name) const {
        // The id goes into the video address, the store link and the click path, so a test that
        // changes only the id changes all three.
        return {{"Id", id},
                {"Version", 1},
                {"Name", name},
                {"VideoURL", Url("/promo/" + id + ".mp4")},
                {"AndroidURL", kStore + id},
                {"AppleURL", ""},
                {"AndroidTenjinURL", Url("/click/" + id)},
                {"AppleTenjinURL", ""}};
    }

private:
    // Guards the document, the videos, the hits and the clicks.
    std::mutex _mutex;
    std::string _document;
    std::map<std::string, std::string> _videos;
    std::map<std::string, int> _hits;
    std::vector<std::string> _clicks;
    // Declared last so that it is built after the members its handlers use and destroyed before
    // them; a late request then never meets a dead map or mutex.
    platform::test::LoopbackServer _server;
};

class CrossPromoEndToEndTest : public RunFolderTest {
protected:
    // A short video of flat pictures whose colour counts up, as bytes.
    std::string SampleVideo(const std::string& name) const {
        const std::filesystem::path path = Path(name + ".mp4");
        // 60 pictures at 30 per second make two seconds of video. The red value grows by 4 a
        // picture and ends at 59 * 4 = 236, so it never wraps.
        const std::string error = platform::WriteVideo(
            path, {.width = 64, .height = 36, .frameRate = 30}, 60, [](int index, engine::Image& picture) {
                picture.Fill({static_cast<std::uint8_t>(index * 4), 90, 160, 255});
            });
        EXPECT_EQ(error, "");
        std::ifstream in(path, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    void Serve(const std::string& pattern, const json& items, const json& extraValues = json::object()) {
        // The document is the pattern, an "@" and then the JSON. The pattern lists ids separated
        // by ";", and the first usable one is the game the tile starts with.
        _server.Document(pattern + "@" + json{{"Items", items}}.dump());
        json values = {{"PromoEnabled", "1"},
                       {"PromoPattern", "default"},
                       {"ConfigPromoURL", _server.Url("/promo/config.json")},
                       {"PromoChangeTimer", "3"}};
        // Merged last, so a test's own values replace the defaults: {"PromoEnabled", "0"} turns
        // off what is on above.
        values.update(extraValues);
        _server.Values(values);
        // Fetched values become active at the next start, so the run begins with the set an earlier
        // run activated.
        std::filesystem::create_directories(Path("data"));
        std::ofstream(Path("data/remote_config.json")) << values.dump();
    }

    void Play(const std::string& script) const {
        PlayToQuit({.script = script,
                    .seconds = "20",
                    .now = kStart,
                    .extra = {"--remote-config", _server.Url("/remote")}});
    }

    // The tile's video player state in a dump.
    static json Player(const SceneDump& dump) {
        // A dump lists the states of all components on the object; the video player is recognised
        // by its "frame" field.
        for (const json& component : dump.Object(kTile)["components"]) {
            if (component["state"].contains("frame")) return component["state"];
        }
        ADD_FAILURE() << "no video player on " << kTile;
        return {};
    }

    bool Cached(const std::string& id) const {
        return std::filesystem::is_regular_file(Path("data/promo/" + id + ".mp4"));
    }

    mutable PromoServer _server;
};

TEST_F(CrossPromoEndToEndTest, TheTilePlaysTheFirstGameTakesATapAndMovesOnAfterTheInterval) {
    _server.Video("ropeflick.mp4", SampleVideo("ropeflick"));
    _server.Video("frostdash.mp4", SampleVideo("frostdash"));
    Serve("ropeflick;frostdash",
          {_server.Entry("ropeflick", "Rope Flick"), _server.Entry("frostdash", "Frost Dash")});
    // The dumps at 3 and 4 seconds both have to fall in the first game's turn, and so does the tap
    // at 4.5. The dump at 7 comes after the change. Moving one of these times, or
    // PromoChangeTimer, means checking the others.
    Play(
        "1 click DailyBonusUI/ContinueButton\n"
        "3 dump first.json\n"
        "4 dump second.json\n"
        "4.5 click CrossPromo\n"
        "5 click ToysButton\n"
        "6 click TrophyUI/BackButton\n"
        "7 dump third.json\n"
        "7.5 quit\n");

    EXPECT_TRUE(Cached("ropeflick"));
    EXPECT_TRUE(Cached("frostdash"));
    const SceneDump first(Read("first.json"));
    const SceneDump second(Read("second.json"));
    EXPECT_TRUE(first.Active(kTile));
    EXPECT_EQ(first.Text(std::string(kTile) + "/GameName"), "Rope Flick");
    EXPECT_EQ(Player(first)["source"], "ropeflick.mp4");
    EXPECT_TRUE(Player(first)["playing"]);
    EXPECT_GT(Player(second)["frame"].get<int>(), Player(first)["frame"].get<int>()) << "a second of play";

    // Both start as false, so a missing event fails the test just as one with the wrong game or
    // link does.
    bool tapped = false;
    bool opened = false;
    for (const json& event : RecordedEvents()) {
        if (event["name"] == "Cross_Promotion_tap") tapped = event["params"]["Game_name"] == "Rope Flick";
        if (event["name"] == "open_link")
            opened = event["params"]["url"] == std::string(kStore) + "ropeflick";
    }
    EXPECT_TRUE(tapped);
    EXPECT_TRUE(opened);
    // Comparing the whole list also proves that the tap sent one click and that showing the tile
    // sent none.
    EXPECT_EQ(_server.Clicks(), std::vector<std::string>{"/click/ropeflick?false"});

    const SceneDump third(Read("third.json"));
    EXPECT_EQ(third.Text(std::string(kTile) + "/GameName"), "Frost Dash");
    EXPECT_EQ(Player(third)["source"], "frostdash.mp4");
}

TEST_F(CrossPromoEndToEndTest, BadEntriesAreSkippedAndTheGoodGameStillShows) {
    _server.Video("ropeflick.mp4", SampleVideo("ropeflick"));
    // The server delivers these bytes with a normal answer, so the download itself works and the
    // entry has to be refused for its content.
    _server.Video("broken.mp4", std::string(4096, '\x5a'));
    json evil = _server.Entry("../evil", "Evil");
    // Points at the good game's video, so fetching it for this entry would show up as a second hit
    // on that path.
    evil["VideoURL"] = _server.Url("/promo/ropeflick.mp4");
    json untyped = _server.Entry("untyped", "Untyped");
    untyped["Version"] = "two";
    // "missing" is named in the pattern but has no entry in the document. The good game stands
    // last, so all the bad ones have to be passed over before it can show.
    Serve("../evil;broken;untyped;missing;ropeflick",
          {evil, _server.Entry("broken", "Broken"), untyped, _server.Entry("ropeflick", "Rope Flick")});
    Play("1 click DailyBonusUI/ContinueButton\n3 dump shown.json\n3.5 quit\n");

    EXPECT_TRUE(Cached("ropeflick"));
    EXPECT_FALSE(Cached("broken")) << "random bytes are no video";
    EXPECT_FALSE(std::filesystem::exists(Path("data/promo/broken.mp4.part")));
    // From data/promo, "../evil.mp4" would land in data, and one level further up in the run
    // folder; neither file may appear.
    EXPECT_FALSE(std::filesystem::exists(Path("data/evil.mp4")));
    EXPECT_FALSE(std::filesystem::exists(Path("evil.mp4")));
    EXPECT_EQ(_server.Hits("/promo/ropeflick.mp4"), 1) << "the bad id's video is never asked for";
    EXPECT_EQ(SceneDump(Read("shown.json")).Text(std::string(kTile) + "/GameName"), "Rope Flick");
    const std::string log = Read("data/zentrik.log");
    for (const char* line :
         {"the id \"../evil\" may not name a file", "the video of \"broken\" is not cached",
          "\"Version\" is missing or not an integer", "the document has no entry \"missing\""}) {
        EXPECT_NE(log.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(State()["save"]["cross_promo_config"].size(), 1u) << "only the cached game counts as had";
}

TEST_F(CrossPromoEndToEndTest, SwitchedOffNothingIsAskedFor) {
    // The entry itself is in order, so only the switch can keep the tile away.
    Serve("ropeflick", {_server.Entry("ropeflick", "Rope Flick")}, {{"PromoEnabled", "0"}});
    Play("1 click DailyBonusUI/ContinueButton\n3 dump off.json\n3.5 quit\n");
    EXPECT_EQ(_server.Hits("/promo/config.json"), 0);
    EXPECT_FALSE(SceneDump(Read("off.json")).Active(kTile));
}

// The cheat zone sits in the main screen's top right corner.
TEST_F(CrossPromoEndToEndTest, AFiveSecondHoldOnTheCheatZoneAddsTheCoinsOnce) {
    struct Case {
        const char* hold;
        bool paid;
    };
    // The two holds lie on either side of five seconds. The longer one starts at 2 and ends at
    // 7.2, well before the quit at 9.
    for (const Case& c : {Case{"4.9", false}, Case{"5.2", true}}) {
        SCOPED_TRACE(c.hold);
        // Gives each case a new save, so coins from an earlier one cannot count. It has to come
        // before Serve, which writes the remote values into this folder.
        std::filesystem::remove_all(Path("data"));
        Serve("", json::array(), {{"PromoEnabled", "0"}, {"activate_cheat_zone", "1"}});
        Play(std::string("1 click DailyBonusUI/ContinueButton\n2 hold 1000 30 ") + c.hold + "\n9 quit\n");
        const long long money = std::stoll(State()["prefs"]["Money"].get<std::string>());
        // The amount is the largest long long divided by ten. Money is compared with "at least"
        // because the player may own other coins too.
        EXPECT_EQ(money >= 922337203685477580LL, c.paid) << money;
        // A second payment would reach twice the amount, 1844674407370955160, which still fits in
        // a long long, so the comparison cannot overflow.
        EXPECT_LT(money, 2 * 922337203685477580LL) << "once";
    }
}

}  // namespace
}  // namespace app::test
