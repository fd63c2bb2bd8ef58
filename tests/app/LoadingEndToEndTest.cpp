/*
 * Boots the game in a fresh folder and checks how loading ends and how the no-internet popup
 * follows the network. Play runs the game for a set time and leaves a dump of the end state, while
 * script lines can take earlier ones; Object and State then find an entry by scene, path and
 * component type. Objects that outlive the boot scene are looked up under DontDestroyOnLoad.
 */
#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace app::test {
namespace {

using nlohmann::json;

// Headless runs of the real binary from a fresh data folder.
class LoadingEndToEndTest : public RunFolderTest {
protected:
    // No script in these tests quits, so `seconds` ends the run. A failed ASSERT_EQ returns from
    // this helper, not from the test that called it.
    void Play(const std::string& network, const std::string& seconds, const std::string& script = {}) const {
        const ZentrikProcess::Result result = RunHeadless({.script = script,
                                                           .seconds = seconds,
                                                           .network = network,
                                                           .now = "2026-03-01T10:00:00Z",
                                                           .extra = {"--dump", Arg("dump.json")}});
        ASSERT_EQ(result.status, 0) << result.err;
    }

    json Dump(const std::string& name = "dump.json") const { return json::parse(Read(name)); }

    // The object at `path` in the scene `scene` of `dump`, if there.
    static std::optional<json> Object(const json& dump, const std::string& scene, const std::string& path) {
        for (const json& s : dump["scenes"]) {
            if (s["name"] != scene) continue;
            for (const json& object : s["objects"]) {
                if (object["path"] == path) return object;
            }
        }
        return std::nullopt;
    }
    // The state of the component `type` on the object at `path`, or null.
    static json State(const json& dump, const std::string& scene, const std::string& path,
                      const std::string& type) {
        const std::optional<json> object = Object(dump, scene, path);
        if (object) {
            for (const json& component : (*object)["components"]) {
                if (component["type"] == type) return component["state"];
            }
        }
        // The failure is recorded, but the test goes on with a null state: comparing that with an
        // expected object fails too, and calling value() on it throws.
        ADD_FAILURE() << type << " on " << scene << ":" << path << " is not in the dump";
        return nullptr;
    }
    static bool AnyObjectNamed(const json& dump, const std::string& root) {
        for (const json& scene : dump["scenes"]) {
            for (const json& object : scene["objects"]) {
                const std::string path = object["path"];
                // The added slash keeps a longer name that merely starts with `root` from
                // matching, while everything below `root` still counts.
                if (path == root || path.starts_with(root + "/")) return true;
            }
        }
        return false;
    }
};

TEST_F(LoadingEndToEndTest, FreshRunBootsThroughTheLoadingScreenToTheMainScreenWithTheBarAtHalf) {
    Play("online", "4");
    const std::string log = Read("data/zentrik.log");
    const size_t load = log.find("LOAD MAIN SCENE");
    // Has to hold before the next search, which starts at `load` so that a loadingTime entry
    // logged earlier does not count.
    ASSERT_NE(load, std::string::npos) << log;
    EXPECT_NE(log.find("loadingTime : ", load), std::string::npos) << "the main screen never showed\n" << log;
    EXPECT_NE(log.find("scenes loaded: Boot, Game;"), std::string::npos) << log;

    const json dump = Dump();
    const json preloader = State(dump, "DontDestroyOnLoad", "ServiceProvider/Preloader", "Orvex::Preloader");
    EXPECT_NEAR(preloader.value("progress", 0.0), 0.5, 1e-5);
    EXPECT_EQ(preloader.value("sceneActivationUnlocked", false), true);
    // The loading screen went with the boot scene; the popup stayed, closed.
    EXPECT_FALSE(AnyObjectNamed(dump, "LoadingScreen"));
    EXPECT_FALSE(AnyObjectNamed(dump, "SceneLoader"));
    // Compares the whole state, so an extra or missing field fails as well.
    EXPECT_EQ(State(dump, "DontDestroyOnLoad", "InternetConnectionPopup", "Orvex::InternetConnectionPopup"),
              json({{"isOpened", false}, {"isDismissed", false}}));
}

TEST_F(LoadingEndToEndTest, NoInternetPopupCoversTheGameUntilThePlayerPlaysOnOrTheNetworkReturns) {
    Play("offline", "8",
         "3 dump offline.json\n"
         "3.2 click InternetConnectionPopup/Panel/Popup/Back\n"
         "4 dump dismissed.json\n"
         "5 network online\n");
    const auto popup = [](const json& dump) {
        return State(dump, "DontDestroyOnLoad", "InternetConnectionPopup", "Orvex::InternetConnectionPopup");
    };
    const auto panelActive = [](const json& dump) {
        // A missing panel becomes a null json, and indexing that yields null, which equals neither
        // true nor false; the checks for an open and for a closed panel then both fail.
        return Object(dump, "DontDestroyOnLoad", "InternetConnectionPopup/Panel")
            .value_or(json())["activeInHierarchy"];
    };
    const json offline = Dump("offline.json");
    // The game scene is already loaded at 3 s without a network, so the popup lies over it rather
    // than holding up the load.
    ASSERT_TRUE(Object(offline, "Game", "UI").has_value());
    EXPECT_EQ(popup(offline), json({{"isOpened", true}, {"isDismissed", false}}));
    EXPECT_EQ(panelActive(offline), true);

    const json dismissed = Dump("dismissed.json");
    EXPECT_EQ(popup(dismissed), json({{"isOpened", false}, {"isDismissed", true}}));
    EXPECT_EQ(panelActive(dismissed), false) << "the game takes touches again";

    // The end dump, 3 s after the network returned at 5 s: the dismissal is cleared as well, and
    // the popup stays closed.
    const json back = Dump();
    EXPECT_EQ(popup(back), json({{"isOpened", false}, {"isDismissed", false}}));
    EXPECT_EQ(panelActive(back), false);
}

}  // namespace
}  // namespace app::test
