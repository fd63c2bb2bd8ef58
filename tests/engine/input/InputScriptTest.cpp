/*
 * Tests the text format for scripted input, from parsing to handing out commands as time passes.
 * Parse turns lines of time, command and arguments into an ordered list, or returns an error with
 * the line number and no commands. TakeDue then gives out the commands whose time has come, and
 * Finished tells when none are left. Load does the same parsing on a file and must also reject
 * paths it cannot read to an end. Tables of good and bad lines spell out the grammar, so a new
 * command or message belongs there too.
 */
#include "engine/input/InputScript.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

using Kind = ScriptCommandKind;

// Failed expectations don't end a helper that returns a value, so an empty result yields a default
// command; calling front() on an empty list would be undefined.
ScriptCommand ParseOne(std::string_view line) {
    InputScript::ParseResult result = InputScript::Parse(line);
    EXPECT_TRUE(result.Ok()) << line << ": " << result.error;
    EXPECT_EQ(result.script.Commands().size(), 1u) << line;
    return result.script.Commands().empty() ? ScriptCommand{} : result.script.Commands().front();
}

// Every field a command can set, so a case states all of them.
struct Expected {
    Kind kind;
    double time;
    // The second point is used by drag alone and stays 0 for the other commands.
    float x, y, toX, toY;
    // Seconds, set by hold and drag.
    double duration;
    // True for "focus on" and "network online"; false also for commands that have no such switch.
    bool on;
    // The object name for click, or the file path for screenshot and dump.
    std::string_view text;
};

struct GoodLine {
    std::string_view line;
    Expected expected;
};

TEST(InputScriptParse, ReadsEveryCommand) {
    // Some rows fix edges of the format: 0 is a valid duration, coordinates may be negative and
    // reach 100000 either way, numbers may use exponents (1e3 is 1000), and tabs separate words as
    // spaces do. Names and paths keep their inner spaces, but a trailing comment and the spaces
    // before it are cut off.
    const GoodLine cases[] = {
        {"0 tap 540 960", {Kind::Tap, 0, 540, 960, 0, 0, 0, false, ""}},
        {"0.5 press 10.5 -20", {Kind::Press, 0.5, 10.5f, -20, 0, 0, 0, false, ""}},
        {"1 move 1 2", {Kind::Move, 1, 1, 2, 0, 0, 0, false, ""}},
        {"1 release", {Kind::Release, 1, 0, 0, 0, 0, 0, false, ""}},
        {"2 hold 100 200 1.5", {Kind::Hold, 2, 100, 200, 0, 0, 1.5, false, ""}},
        {"2 hold 100 200 0", {Kind::Hold, 2, 100, 200, 0, 0, 0, false, ""}},
        {"3 drag 1 2 3 4 0.25", {Kind::Drag, 3, 1, 2, 3, 4, 0.25, false, ""}},
        {"3 drag -5 2000 100000 -100000 1e3", {Kind::Drag, 3, -5, 2000, 100000, -100000, 1000, false, ""}},
        {"4 click ExitButton", {Kind::Click, 4, 0, 0, 0, 0, 0, false, "ExitButton"}},
        {"4 click FinishUI/ClaimCoins", {Kind::Click, 4, 0, 0, 0, 0, 0, false, "FinishUI/ClaimCoins"}},
        {"4 click Main Camera  # spaces belong to the name",
         {Kind::Click, 4, 0, 0, 0, 0, 0, false, "Main Camera"}},
        {"5 pause", {Kind::Pause, 5, 0, 0, 0, 0, 0, false, ""}},
        {"5 resume", {Kind::Resume, 5, 0, 0, 0, 0, 0, false, ""}},
        {"6 focus on", {Kind::Focus, 6, 0, 0, 0, 0, 0, true, ""}},
        {"6 focus off", {Kind::Focus, 6, 0, 0, 0, 0, 0, false, ""}},
        {"7 network online", {Kind::Network, 7, 0, 0, 0, 0, 0, true, ""}},
        {"7 network offline", {Kind::Network, 7, 0, 0, 0, 0, 0, false, ""}},
        {"8 screenshot shots/end.png", {Kind::Screenshot, 8, 0, 0, 0, 0, 0, false, "shots/end.png"}},
        {"8 dump out dir/scene.json", {Kind::Dump, 8, 0, 0, 0, 0, 0, false, "out dir/scene.json"}},
        {"1e1 quit", {Kind::Quit, 10, 0, 0, 0, 0, 0, false, ""}},
        {"\t9\tquit\t", {Kind::Quit, 9, 0, 0, 0, 0, 0, false, ""}},
    };
    for (const GoodLine& c : cases) {
        ScriptCommand got = ParseOne(c.line);
        // Set after parsing, so it labels the field checks below; ParseOne puts the line into its
        // own messages.
        SCOPED_TRACE(c.line);
        EXPECT_EQ(got.kind, c.expected.kind);
        EXPECT_DOUBLE_EQ(got.time, c.expected.time);
        // Line numbers start at 1, and the cases are single lines.
        EXPECT_EQ(got.line, 1);
        EXPECT_FLOAT_EQ(got.x, c.expected.x);
        EXPECT_FLOAT_EQ(got.y, c.expected.y);
        EXPECT_FLOAT_EQ(got.toX, c.expected.toX);
        EXPECT_FLOAT_EQ(got.toY, c.expected.toY);
        EXPECT_DOUBLE_EQ(got.duration, c.expected.duration);
        EXPECT_EQ(got.on, c.expected.on);
        EXPECT_EQ(got.text, c.expected.text);
    }
}

TEST(InputScriptParse, KeepsOrderAndLineNumbersPastCommentsAndBlankLines) {
    InputScript::ParseResult result = InputScript::Parse(
        "# warm up\r\n"
        "\n"
        "0.5 tap 1 2   # first\r\n"
        "   \t\n"
        "0.5 click Claw\n"
        "2 quit");
    ASSERT_TRUE(result.Ok()) << result.error;
    const auto& commands = result.script.Commands();
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[0].kind, Kind::Tap);
    EXPECT_EQ(commands[0].line, 3);
    EXPECT_EQ(commands[1].kind, Kind::Click);
    EXPECT_EQ(commands[1].text, "Claw");
    EXPECT_EQ(commands[1].line, 5);
    EXPECT_EQ(commands[2].kind, Kind::Quit);
    EXPECT_EQ(commands[2].line, 6);
}

// A script with nothing to do is valid and is finished from the start, so a caller waiting for
// Finished won't wait forever.
TEST(InputScriptParse, EmptyOrCommentOnlyTextIsAnEmptyScript) {
    for (std::string_view text : {"", "\n\n", "# nothing yet\n  # still nothing"}) {
        InputScript::ParseResult result = InputScript::Parse(text);
        EXPECT_TRUE(result.Ok()) << result.error;
        EXPECT_TRUE(result.script.Commands().empty());
        EXPECT_TRUE(result.script.Finished());
    }
}

struct BadScript {
    std::string_view text;
    int line;
    // Text that must occur somewhere in the message, which leaves the rest of the wording free.
    std::string_view problem;
};

TEST(InputScriptParse, RejectsBadLinesNamingLineAndProblem) {
    const BadScript cases[] = {
        {"0 tap 1", 1, "'tap' needs X and Y"},
        {"0 tap", 1, "'tap' needs X and Y"},
        {"0 tap 1 2 3", 1, "'tap' takes only X and Y, got '3'"},
        {"# c\n0 press a 2", 2, "'press' X 'a' is not a number"},
        {"0 move 1 2x", 1, "'move' Y '2x' is not a number"},
        {"0 move 1 nan", 1, "'move' Y 'nan' is not a number"},
        {"0 tap 1e300 2", 1, "'tap' X 1e300 is out of range"},
        {"0 drag 1 2 3 -200000 1", 1, "'drag' Y2 -200000 is out of range"},
        {"0 hold 1 2", 1, "'hold' needs X, Y and S"},
        {"0 hold 1 2 -1", 1, "'hold' S -1 is negative"},
        {"0 drag 1 2 3 4", 1, "'drag' needs X1, Y1, X2, Y2 and S"},
        {"0 drag 1 2 3 4 inf", 1, "'drag' S 'inf' is not a number"},
        {"0 release now", 1, "'release' takes no arguments, got 'now'"},
        {"0 quit 1", 1, "'quit' takes no arguments"},
        {"0 focus", 1, "'focus' needs on or off"},
        {"0 focus yes", 1, "'focus' needs on or off, got 'yes'"},
        {"0 focus on off", 1, "'focus' takes only on or off, got 'off'"},
        {"0 network on", 1, "'network' needs online or offline, got 'on'"},
        {"0 click", 1, "'click' needs NAME"},
        {"0 click # no name", 1, "'click' needs NAME"},
        {"0 click FinishUI/", 1, "'click' NAME 'FinishUI/' has an empty name"},
        {"0 click A//B", 1, "has an empty name"},
        {"0 screenshot", 1, "'screenshot' needs FILE"},
        {"0 dump   ", 1, "'dump' needs FILE"},
        {"0 jump 1 2", 1, "unknown command 'jump'"},
        {"0 TAP 1 2", 1, "unknown command 'TAP'"},
        {"tap 1 2", 1, "time 'tap' is not a number"},
        {"1s tap 1 2", 1, "time '1s' is not a number"},
        {"-1 tap 1 2", 1, "time -1 is negative"},
        {"3", 1, "time 3 has no command after it"},
        {"1 tap 1 2\n\n3 release\n2.5 quit", 4, "time 2.5 is before the previous command's time 3"},
    };
    for (const BadScript& c : cases) {
        InputScript::ParseResult result = InputScript::Parse(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.errorLine, c.line);
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with this prefix.
        EXPECT_EQ(result.error.rfind("script line " + std::to_string(c.line) + ": ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(c.problem), std::string::npos) << result.error;
        // One bad line rejects the whole script: the last row has two good commands before the
        // faulty one, and neither is returned.
        EXPECT_TRUE(result.script.Commands().empty());
    }
}

InputScript ParseOk(std::string_view text) {
    InputScript::ParseResult result = InputScript::Parse(text);
    EXPECT_TRUE(result.Ok()) << result.error;
    // A member of a local is not moved on return by itself, so without std::move the script would
    // be copied.
    return std::move(result.script);
}

// Times equal to the clock are due: at 1.0 both commands of that time come out, in script order.
// Asking again at 1.0 gives nothing, since a command is handed out once. Finished stays false
// while the quit at 2.5 is waiting.
TEST(InputScriptTakeDue, HandsOutEachCommandOnceWhenItsTimeComes) {
    InputScript script = ParseOk("0 focus on\n1 tap 1 2\n1 click A\n2.5 quit\n");
    auto first = script.TakeDue(0.0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].kind, Kind::Focus);
    EXPECT_TRUE(script.TakeDue(0.5).empty());
    auto atOne = script.TakeDue(1.0);
    ASSERT_EQ(atOne.size(), 2u);
    EXPECT_EQ(atOne[0].kind, Kind::Tap);
    EXPECT_EQ(atOne[1].kind, Kind::Click);
    EXPECT_TRUE(script.TakeDue(1.0).empty());
    EXPECT_FALSE(script.Finished());
    auto last = script.TakeDue(100.0);
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].kind, Kind::Quit);
    EXPECT_TRUE(script.Finished());
    EXPECT_TRUE(script.TakeDue(200.0).empty());
}

// A slow frame can jump past several times at once. Press, move and release must all arrive in
// order, or the pointer would be left in the wrong state.
TEST(InputScriptTakeDue, LateFrameTakesEverythingPassedInOrder) {
    InputScript script = ParseOk("0.1 press 1 1\n0.2 move 2 2\n0.3 release\n");
    auto due = script.TakeDue(5.0);
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].kind, Kind::Press);
    EXPECT_EQ(due[1].kind, Kind::Move);
    EXPECT_EQ(due[2].kind, Kind::Release);
}

// A plain comparison of the summed clock with 2 would miss frame 120 and fire one frame late, so
// TakeDue has to allow for a small rounding error. The exact count also rules out too much
// allowance: frame 119 stands at about 1.983.
TEST(InputScriptTakeDue, ClockSummedFromFrameStepsDoesNotMissTheFrame) {
    // 120 steps of 1/60 s sum to a little under 2.
    InputScript script = ParseOk("2 tap 1 1\n");
    double clock = 0.0;
    int frame = 0;
    while (script.TakeDue(clock).empty()) {
        clock += 1.0 / 60.0;
        ++frame;
        // Ends the test if the command doesn't come, since the loop has no other limit.
        ASSERT_LE(frame, 120);
    }
    EXPECT_EQ(frame, 120);
}

// Gives a test its own directory for script files and removes it with its contents afterwards.
class InputScriptLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The running test's name is part of the path, so tests of this fixture don't share files
        // even when run side by side.
        _dir =
            std::filesystem::temp_directory_path() /
            ("zentrik_input_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override { std::filesystem::remove_all(_dir); }

    std::filesystem::path Write(const std::string& name, std::string_view text) {
        std::filesystem::path path = _dir / name;
        // The temporary stream closes at the end of this statement, so the text is on file before
        // the path is returned.
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path _dir;
};

TEST_F(InputScriptLoad, ReadsAFile) {
    InputScript::ParseResult result = InputScript::Load(Write("play.txt", "0 tap 1 2\n1 quit\n"));
    ASSERT_TRUE(result.Ok()) << result.error;
    EXPECT_EQ(result.script.Commands().size(), 2u);
}

// Errors from a file carry the same line number and wording as errors from Parse.
TEST_F(InputScriptLoad, BadLineInAFileNamesTheLine) {
    InputScript::ParseResult result = InputScript::Load(Write("bad.txt", "0 tap 1 2\n1 tap 1\n"));
    EXPECT_EQ(result.errorLine, 2);
    EXPECT_NE(result.error.find("script line 2: 'tap' needs X and Y"), std::string::npos) << result.error;
}

TEST_F(InputScriptLoad, UnreadableFileIsAnErrorNamingIt) {
    // A FIFO nobody writes to would block the open; /dev/zero never ends.
    ASSERT_EQ(::mkfifo((_dir / "fifo").c_str(), 0600), 0);
    // Four ways to fail: a missing file, a directory, a FIFO and an endless device. Load has to
    // return for each of them, so opening first and reading until the end would hang this test.
    for (const std::filesystem::path& path :
         {_dir / "missing.txt", _dir, _dir / "fifo", std::filesystem::path("/dev/zero")}) {
        InputScript::ParseResult result = InputScript::Load(path);
        EXPECT_FALSE(result.Ok());
        EXPECT_EQ(result.errorLine, 0);
        EXPECT_NE(result.error.find(path.string()), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace engine
