/*
 * Launches the real program in a folder of its own and judges it from outside, by its exit status,
 * its two output streams and the files it leaves behind. A typical test writes input files, calls
 * Play or Run, which block until the process has ended, and then reads logs, stores, dumps or
 * pictures from the same folder. State starts the program a second time to look at what an earlier
 * run saved, so it has to come after that run. Tests that play twice in one data folder rely on
 * what the first run left there.
 */
#include "content/scene/SceneAssets.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace app::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs of the real binary with their files in the test's folder.
class ZentrikEndToEndTest : public RunFolderTest {
protected:
    // A play run with the network forced offline, so no test reaches the internet or waits on it.
    ZentrikProcess::Result Play(std::vector<std::string> args) const {
        // `args` is a copy, so the caller's list stays as it was. The pair goes last, so it
        // applies to whatever command line the test gave.
        args.insert(args.end(), {"--network", "offline"});
        return Run(args);
    }

    // An ofstream does not create missing folders, so the parent is made first. The stream is a
    // temporary that closes at the end of its statement, which puts the text on disk before the
    // next run reads it.
    void Write(const std::string& name, const std::string& text) const {
        fs::create_directories(Path(name).parent_path());
        std::ofstream(Path(name), std::ios::binary) << text;
    }

    // `zentrik state` for `dataDir`, parsed; fails the test unless it is one JSON line.
    json State(const std::string& dataDir) const {
        ZentrikProcess::Result state = Run({"state", "--data-dir", Arg(dataDir)});
        EXPECT_EQ(state.status, 0) << state.err;
        // The first newline must also be the last character, which rules out a second line and a
        // missing line end. These are EXPECTs because a function returning a value cannot use
        // ASSERT, so the parse is still tried after a failure; it throws on text that is not JSON,
        // and that fails the test as well.
        EXPECT_EQ(state.out.find('\n'), state.out.size() - 1) << state.out;
        return json::parse(state.out);
    }
};

TEST_F(ZentrikEndToEndTest, HeadlessRunWritesTheStoresAtQuitAndLogsToTheDataFolder) {
    // Each store starts with one marker key. Finding the markers again after the run shows that
    // the write at quit kept what was already there instead of starting from nothing.
    Write("data/prefs.json", R"({"TestMarker": "kept"})");
    Write("data/LocalSave.json", R"({"format": 1, "values": {"testMarker": 12}})");

    ZentrikProcess::Result run = Play({"--headless", "--seconds", "2", "--data-dir", Arg("data")});

    ASSERT_EQ(run.status, 0) << run.err;
    std::string log = Read("data/zentrik.log");
    // The simulated clock advances 60 frames a second, so 2 seconds give 2 x 60 = 120 frames
    // however long the run really takes.
    EXPECT_NE(log.find("Played 120 frames, 2.00 s"), std::string::npos) << log;
    EXPECT_NE(log.find("scenes loaded: Boot"), std::string::npos) << log;
    EXPECT_NE(run.err.find("Played 120 frames"), std::string::npos) << "the console shows the log too";
    EXPECT_EQ(run.err.find("\x1b["), std::string::npos) << "no colour codes when not at a terminal";
    json state = State("data");
    EXPECT_EQ(state["prefs"]["TestMarker"], "kept");
    EXPECT_EQ(state["save"]["testMarker"], 12);
    // The marker alone makes a size of 1, so anything above that was added by the run.
    EXPECT_GT(state["prefs"].size(), 1u) << "the game's preferences were written at quit: " << state;
    EXPECT_GT(state["save"].size(), 1u) << "the game's save was written at quit: " << state;
    EXPECT_EQ(state["prefs"], json::parse(Read("data/prefs.json")));
}

TEST_F(ZentrikEndToEndTest, EachRunKeepsThePreviousRunsLog) {
    // Both runs share one data folder, and the different seeds tell their logs apart. The space
    // after the number in the searches below keeps seed 1 from matching a longer number such as
    // 12.
    ASSERT_EQ(Play({"--headless", "--seconds", "1", "--seed", "1", "--data-dir", Arg("data")}).status, 0);
    ASSERT_EQ(Play({"--headless", "--seconds", "1", "--seed", "2", "--data-dir", Arg("data")}).status, 0);

    EXPECT_NE(Read("data/zentrik.previous.log").find("Random seed 1 "), std::string::npos);
    std::string log = Read("data/zentrik.log");
    EXPECT_NE(log.find("Random seed 2 "), std::string::npos) << log;
    EXPECT_EQ(log.find("Random seed 1 "), std::string::npos) << log;
}

// Without --data-dir the folder comes from XDG_DATA_HOME, which ZentrikProcess::Run points at
// xdg-data inside the working directory.
TEST_F(ZentrikEndToEndTest, WithoutDataDirUsesXdgDataHome) {
    ZentrikProcess::Result run = Play({"--headless", "--seconds", "0.5"});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(Path("xdg-data/zentrik/zentrik.log")));
}

TEST_F(ZentrikEndToEndTest, WithoutADisplayPlaysHeadless) {
    // --headless is left out on purpose here: the environment has no display variable, and the
    // program has to fall back by itself and still keep to --seconds.
    ZentrikProcess::Result run = Play({"--seconds", "1", "--data-dir", Arg("data")});

    ASSERT_EQ(run.status, 0) << run.err;
    std::string log = Read("data/zentrik.log");
    EXPECT_NE(log.find("No window (no display"), std::string::npos) << log;
    EXPECT_NE(log.find("Played 60 frames, 1.00 s of simulated time"), std::string::npos) << log;
}

TEST_F(ZentrikEndToEndTest, ADisplayThatCannotBeOpenedGetsTheBuiltInPlayer) {
    // SDL's try at the display loads D-Bus, which keeps an allocation until exit (see window_smoke.sh).
    ZentrikProcess::Result run = ZentrikProcess::Run({"--data-dir", Arg("data"), "--network", "offline"},
                                                     _dir, {"DISPLAY=:4242", "ASAN_OPTIONS=detect_leaks=0"});

    // Neither --seconds nor a script limits this run. It ends because the built-in player quits
    // after 3 sessions, and the call above waits without a time limit until it does.
    ASSERT_EQ(run.status, 0) << run.err;
    std::string log = Read("data/zentrik.log");
    EXPECT_NE(log.find("No window (the x11 display could not be opened"), std::string::npos) << log;
    EXPECT_NE(log.find("Autoplay: 3 sessions played; quitting"), std::string::npos) << log;
    EXPECT_NE(log.find("stopped: the game or the player quit"), std::string::npos) << log;
}

TEST_F(ZentrikEndToEndTest, StateOfAFolderThatDoesNotExistIsEmptyAndCreatesNothing) {
    // Comparing the whole object means that a stray key fails the test too. The existence check
    // has to follow, since it asks whether this very call created the folder.
    EXPECT_EQ(State("missing"), json::parse(R"({"prefs": {}, "save": {}})"));
    EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(ZentrikEndToEndTest, SameSeedAndInputsGiveTheSameDumpAndEvents) {
    // Each line starts with its time in seconds, so the last action begins at 2 and a run of 3
    // seconds reaches all of them.
    Write("input.txt", "0.5 tap 540 960\n1 drag 100 1500 900 1500 0.5\n2 hold 540 1200 0.3\n");
    struct Outcome {
        std::string dump;
        std::string events;
    };
    auto play = [&](const std::string& name, const std::string& seed) {
        // --now pins the date, so the moment the test runs cannot show up as a difference. Each
        // run has its own data folder, or the second would start from the first one's save.
        ZentrikProcess::Result run =
            Play({"--headless", "--seconds", "3", "--seed", seed, "--now", "2026-12-22T10:00:00Z",
                  "--data-dir", Arg(name), "--script", Arg("input.txt"), "--dump", Arg(name + ".json")});
        EXPECT_EQ(run.status, 0) << run.err;
        return Outcome{Read(name + ".json"), Read(name + "/events.jsonl")};
    };

    Outcome first = play("first", "42");
    Outcome second = play("second", "42");
    Outcome otherSeed = play("other", "43");

    EXPECT_EQ(first.dump, second.dump);
    EXPECT_EQ(first.events, second.events);
    // Without a seed that gives another dump, the two equalities above would also hold for a game
    // that ignores --seed. The check for events below likewise rules out two empty logs that
    // merely look equal.
    EXPECT_NE(first.dump, otherSeed.dump) << "the seed reaches the game";
    EXPECT_FALSE(first.events.empty());
    json dump = json::parse(first.dump);
    ASSERT_TRUE(dump["scenes"].is_array());
    EXPECT_FALSE(dump["scenes"].empty());
}

TEST_F(ZentrikEndToEndTest, ScriptWritesItsFilesAndQuitsAsTheApplicationDoes) {
    // The script is the only thing that ends this run, as no --seconds is given. Its quit at 1.5
    // is what the 1.50 s in the log is checked against.
    Write("script.txt", "# a short look around\n0.5 dump mid.json\n1 screenshot mid.png\n1.5 quit\n");

    ZentrikProcess::Result run =
        Play({"--headless", "--data-dir", Arg("data"), "--script", Arg("script.txt")});

    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(json::parse(Read("mid.json")).contains("scenes"));
    EXPECT_TRUE(Read("mid.png").starts_with("\x89PNG"));
    std::string log = Read("data/zentrik.log");
    EXPECT_NE(log.find("stopped: the game or the player quit"), std::string::npos) << log;
    EXPECT_NE(log.find("1.50 s of simulated time"), std::string::npos) << log;
    EXPECT_TRUE(fs::exists(Path("data/prefs.json"))) << "quitting from the script runs the quit hooks";
}

// Width and height from a PNG's header; zero when the file is not a PNG.
std::pair<int, int> PngSize(const std::string& bytes) {
    const std::string signature = "\x89PNG\r\n\x1a\n";
    // Width and height end at byte 24: 8 bytes of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each for the two sizes. A shorter file would be read past its end.
    if (bytes.size() < 24 || bytes.compare(0, signature.size(), signature) != 0) return {0, 0};
    auto bigEndian = [&](std::size_t at) {
        int value = 0;
        // Most significant byte first: 0, 0, 2, 28 gives 2 x 256 + 28 = 540. The cast matters
        // where char is signed, since the low byte of 400 is 144 and would otherwise count as
        // -112.
        for (std::size_t i = 0; i < 4; ++i) value = value * 256 + static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {bigEndian(16), bigEndian(20)};
}

TEST_F(ZentrikEndToEndTest, HeadlessScreenshotIsAPngOfTheFrameSizeWithTheGameFittedInside) {
    ZentrikProcess::Result standard = Play(
        {"--headless", "--seconds", "0.5", "--data-dir", Arg("data"), "--screenshot", Arg("standard.png")});
    ZentrikProcess::Result sized = Play({"--headless", "--seconds", "0.5", "--data-dir", Arg("data"),
                                         "--window", "300x400", "--screenshot", Arg("sized.png")});

    ASSERT_EQ(standard.status, 0) << standard.err;
    ASSERT_EQ(sized.status, 0) << sized.err;
    EXPECT_EQ(PngSize(Read("standard.png")), std::make_pair(540, 960));
    // An ASSERT, because the pixel reads below use columns up to 299 and row 200 and need a
    // picture of this size.
    ASSERT_EQ(PngSize(Read("sized.png")), std::make_pair(300, 400));
    // The 9:16 game is 225 pixels wide in the middle, between bars of the machine's frame colour.
    const engine::Image frame = engine::Image::LoadPng(Path("sized.png").string());
    // The colour is looked up in the game's own assets, so the test holds no second copy of it.
    const engine::Pixel bars = engine::DrawList::ToPixel(content::SceneAssets::Load().Colour("frame"));
    // The width comes from 400 x 9 / 16 = 225. Columns 36 and 262 are the bar columns next to the
    // game, which leaves 37 to 261, exactly 225 columns.
    for (int x : {0, 36, 262, 299}) EXPECT_EQ(frame.At(x, 200), bars) << "column " << x << " is a bar";
    int gameColumns = 0;
    // Game pixels that happen to have the bars' colour are not counted, so the limit below is 200
    // and not the full 225.
    for (int x = 0; x < frame.Width(); ++x) gameColumns += frame.At(x, 200) != bars ? 1 : 0;
    EXPECT_GT(gameColumns, 200) << "the game fills its picture";
}

// One command line that must fail. In the table below, status 2 goes with a refused option or
// script and status 1 with a folder or file that cannot be written.
struct FailureCase {
    std::vector<std::string> args;
    int status;
    std::string message;  // part of what standard error must say
};

TEST_F(ZentrikEndToEndTest, FailuresExitWithAStatusAndSayWhatWentWrong) {
    Write("bad-script.txt", "0 tap 10 20\n1 hold 5\n");
    // A plain file where a folder is needed: file/data cannot be created beneath it.
    Write("file", "");
    const FailureCase cases[] = {
        {{"--bogus"}, 2, "'--bogus'"},
        {{"--headless", "--seconds", "0"}, 2, "'--seconds'"},
        {{"state", "--seed", "1"}, 2, "'--seed' does not apply to 'state'"},
        {{"--headless", "--script", Arg("bad-script.txt")}, 2, "line 2"},
        {{"--headless", "--data-dir", Arg("file/data")}, 1, "Cannot create the data folder"},
        {{"--headless", "--seconds", "0.1", "--network", "offline", "--data-dir", Arg("data"), "--dump",
          Arg("no-folder/dump.json")},
         1,
         "Cannot write the scene dump"},
        {{"--headless", "--seconds", "0.1", "--network", "offline", "--data-dir", Arg("data"), "--screenshot",
          Arg("no-folder/shot.png")},
         1,
         "no-folder/shot.png"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.args.front() + " ... " + c.args.back());
        // Run and not Play, so each command line arrives exactly as listed; the rows that get as
        // far as playing carry --network offline themselves. EXPECTs let the remaining rows run
        // after one fails.
        ZentrikProcess::Result run = Run(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
}

// The reverse of the failures above: text that was asked for goes to standard output with status
// 0, and standard error stays empty.
TEST_F(ZentrikEndToEndTest, HelpAndVersionPrintToStandardOutput) {
    ZentrikProcess::Result help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage:")) << help.out;
    EXPECT_NE(help.out.find("--dump FILE"), std::string::npos);
    EXPECT_TRUE(help.err.empty()) << help.err;

    ZentrikProcess::Result version = Run({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.starts_with("zentrik ")) << version.out;
    EXPECT_TRUE(version.err.empty()) << version.err;
}

}  // namespace
}  // namespace app::test
