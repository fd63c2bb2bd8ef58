/*
 * Checks the command-line parser in process by handing it argument lists and inspecting the
 * returned action, options and error text. Accepted arguments, rejected arguments and the
 * date-times of --now are kept in tables, and each loop sets a SCOPED_TRACE so that a failure
 * shows its case. A good list must give Action::Run with the right options, a bad one
 * Action::Error with a message that holds the listed fragments. Cases that name files rely on the
 * fixture, which writes them before each test.
 */
#include "app/CommandLine.h"

#include "tests/app/RunFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace app {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Action = CommandLine::Action;
using Source = sdk::BackendRemoteConfig::FetchSource;
using Url = sdk::BackendRemoteConfig::FetchUrl;

// A scratch folder with a good script, a bad script and a remote-config file.
class CommandLineTest : public test::RunFolderTest {
protected:
    // The base class sets up first, since the files below are written through its Path().
    void SetUp() override {
        RunFolderTest::SetUp();
        // The leading "#" line makes the tap the second line of the file, which the script test
        // checks. Each stream is a temporary, so its file is flushed and closed at the end of the
        // statement, before a test parses it.
        std::ofstream(Path("good.txt")) << "# start\n0.5 tap 540 960\n2 quit\n";
        std::ofstream(Path("bad.txt")) << "0 tap 1 2\n\n1 hold 3 4\n";
        // Serves twice: as an existing file for --remote-config and as something that is "not a
        // folder" for --data-dir.
        std::ofstream(Path("remote.json")) << "{}";
    }

    // Takes the arguments without the program name. The argc/argv overload, which gets that name
    // too, has its own test at the end.
    static CommandLine::Result Parse(std::vector<std::string> args) { return CommandLine::Parse(args); }
};

TEST_F(CommandLineTest, NoArgumentsPlaysInAWindowWithDefaults) {
    CommandLine::Result result = Parse({});
    ASSERT_EQ(result.action, Action::Run) << result.error;
    const Options& o = result.options;
    EXPECT_EQ(o.subcommand, Subcommand::Play);
    EXPECT_FALSE(o.headless);
    // An optional is true as soon as it holds a value, even 0, so this proves that none of them
    // was set. That keeps "no --seed" apart from "--seed 0", which the next test accepts.
    EXPECT_FALSE(o.dataDir || o.seed || o.now || o.scriptPath || o.seconds || o.autoplay || o.screenshot ||
                 o.dump);
    EXPECT_EQ(o.remoteConfig, Source());
    EXPECT_EQ(o.network, NetworkMode::Auto);
    EXPECT_TRUE(o.script.Commands().empty());
    EXPECT_FALSE(o.verbose);
    EXPECT_EQ(o.window.width, 540);
    EXPECT_EQ(o.window.height, 960);
}

// The check is a std::function so that one table can hold both plain lambdas and those that
// capture the fixture to call Arg().
struct GoodCase {
    std::vector<std::string> args;
    std::function<void(const Options&)> check;
};

TEST_F(CommandLineTest, AcceptsEveryOption) {
    // Both spellings are covered, "--seed 0" and "--seed=42". The long seed is 2^64 - 1, the
    // largest that fits in 64 bits. The folder "fresh" is not created by the fixture, so
    // --data-dir has to accept a path that does not exist yet.
    const GoodCase cases[] = {
        {{"--headless"}, [](const Options& o) { EXPECT_TRUE(o.headless); }},
        {{"--data-dir", Arg("fresh")},
         [&](const Options& o) { EXPECT_EQ(o.dataDir, fs::path(Arg("fresh"))); }},
        {{"--data-dir=" + Arg("")}, [&](const Options& o) { EXPECT_EQ(o.dataDir, fs::path(Arg(""))); }},
        {{"--seed", "0"}, [](const Options& o) { EXPECT_EQ(o.seed, 0u); }},
        {{"--seed", "18446744073709551615"}, [](const Options& o) { EXPECT_EQ(o.seed, UINT64_MAX); }},
        {{"--seed=42"}, [](const Options& o) { EXPECT_EQ(o.seed, 42u); }},
        {{"--network", "auto"}, [](const Options& o) { EXPECT_EQ(o.network, NetworkMode::Auto); }},
        {{"--network", "online"}, [](const Options& o) { EXPECT_EQ(o.network, NetworkMode::Online); }},
        {{"--network", "offline"}, [](const Options& o) { EXPECT_EQ(o.network, NetworkMode::Offline); }},
        {{"--remote-config", Arg("remote.json")},
         [&](const Options& o) { EXPECT_EQ(o.remoteConfig, Source(fs::path(Arg("remote.json")))); }},
        {{"--remote-config", "http://127.0.0.1:8080/config"},
         [](const Options& o) { EXPECT_EQ(o.remoteConfig, Source(Url{"http://127.0.0.1:8080/config"})); }},
        {{"--remote-config=HTTPS://config.example.com/zentrik.json?v=2"},
         [](const Options& o) {
             // Only the first "=" parts the option from its value; the one in "?v=2" belongs to
             // the address. The scheme matches in any letter case but is kept as it was typed.
             EXPECT_EQ(o.remoteConfig, Source(Url{"HTTPS://config.example.com/zentrik.json?v=2"}));
         }},
        {{"--seconds", "30"}, [](const Options& o) { EXPECT_EQ(o.seconds, 30.0); }},
        {{"--seconds", "0.25"}, [](const Options& o) { EXPECT_EQ(o.seconds, 0.25); }},
        {{"--autoplay", "3"}, [](const Options& o) { EXPECT_EQ(o.autoplay, 3); }},
        {{"--screenshot", Arg("end.png")},
         [&](const Options& o) { EXPECT_EQ(o.screenshot, fs::path(Arg("end.png"))); }},
        {{"--dump", Arg("scene.json")},
         [&](const Options& o) { EXPECT_EQ(o.dump, fs::path(Arg("scene.json"))); }},
        {{"--verbose"}, [](const Options& o) { EXPECT_TRUE(o.verbose); }},
        {{"--window", "1080x1920"},
         [](const Options& o) {
             EXPECT_EQ(o.window.width, 1080);
             EXPECT_EQ(o.window.height, 1920);
         }},
        {{"--window=100X8192"},
         [](const Options& o) {
             // 100 and 8192 are the two ends of the allowed range and both are accepted. An
             // upper-case X works as the separator too.
             EXPECT_EQ(o.window.width, 100);
             EXPECT_EQ(o.window.height, 8192);
         }},
        {{"--headless", "--seed", "7", "--seconds", "5", "--network", "offline", "--verbose"},
         [](const Options& o) {
             EXPECT_TRUE(o.headless && o.verbose);
             EXPECT_EQ(o.seed, 7u);
             EXPECT_EQ(o.seconds, 5.0);
             EXPECT_EQ(o.network, NetworkMode::Offline);
         }},
        {{"state"}, [](const Options& o) { EXPECT_EQ(o.subcommand, Subcommand::State); }},
        {{"--data-dir", Arg("d"), "state"},
         [&](const Options& o) {
             // --data-dir applies to the state command and may stand in front of it, whereas
             // --headless in the same place is rejected below.
             EXPECT_EQ(o.subcommand, Subcommand::State);
             EXPECT_EQ(o.dataDir, fs::path(Arg("d")));
         }},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        CommandLine::Result result = Parse(c.args);
        // Stops the whole test at the first failed parse, because the check would otherwise read
        // options that were never filled in.
        ASSERT_EQ(result.action, Action::Run) << result.error;
        c.check(result.options);
    }
}

TEST_F(CommandLineTest, ScriptIsReadAndParsedUpFront) {
    CommandLine::Result result = Parse({"--headless", "--script", Arg("good.txt")});
    ASSERT_EQ(result.action, Action::Run) << result.error;
    EXPECT_EQ(result.options.scriptPath, fs::path(Arg("good.txt")));
    const auto& commands = result.options.script.Commands();
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].kind, engine::ScriptCommandKind::Tap);
    EXPECT_EQ(commands[0].line, 2);
    EXPECT_EQ(commands[1].kind, engine::ScriptCommandKind::Quit);
}

// Shared by the table of options and the table of --now values.
struct BadCase {
    std::vector<std::string> args;
    std::vector<std::string> mentions;  // every one must be in the message
};

TEST_F(CommandLineTest, RejectsBadArgumentsNamingTheOption) {
    // "--seed --headless" shows that another option is not swallowed as a value, while "--seed -1"
    // does take "-1" and then refuses it as a number. 18446744073709551616 is 2^64, one more than
    // the largest accepted seed. "nan" and "inf" are refused although common number parsers read
    // them. 99999 is no port, since ports end at 65535.
    const BadCase cases[] = {
        {{"--bogus"}, {"unknown option '--bogus'"}},
        {{"-x"}, {"unknown option '-x'"}},
        {{"play"}, {"unexpected argument 'play'"}},
        {{"state", "state"}, {"unexpected argument 'state'"}},
        {{"--seed"}, {"'--seed'", "needs a value"}},
        {{"--seed", "--headless"}, {"'--seed'", "needs a value"}},
        {{"--seed="}, {"'--seed'", "empty value"}},
        {{"--seed", "-1"}, {"'--seed'", "non-negative integer", "'-1'"}},
        {{"--seed", "abc"}, {"'--seed'", "'abc'"}},
        {{"--seed", "12x"}, {"'--seed'", "'12x'"}},
        {{"--seed", "+3"}, {"'--seed'", "'+3'"}},
        {{"--seed", "18446744073709551616"}, {"'--seed'", "too large"}},
        {{"--seed", "1", "--seed", "2"}, {"'--seed'", "more than once"}},
        {{"--verbose=yes"}, {"'--verbose'", "takes no value"}},
        {{"--network", "wifi"}, {"'--network'", "auto, online or offline", "'wifi'"}},
        {{"--seconds", "0"}, {"'--seconds'", "positive", "'0'"}},
        {{"--seconds", "-2"}, {"'--seconds'", "'-2'"}},
        {{"--seconds", "nan"}, {"'--seconds'", "'nan'"}},
        {{"--seconds", "inf"}, {"'--seconds'", "'inf'"}},
        {{"--seconds", "5s"}, {"'--seconds'", "'5s'"}},
        {{"--autoplay", "0"}, {"'--autoplay'", "positive", "'0'"}},
        {{"--autoplay", "1.5"}, {"'--autoplay'", "'1.5'"}},
        {{"--autoplay", "99999999999"}, {"'--autoplay'", "too large"}},
        {{"--window", "540"}, {"'--window'", "WIDTHxHEIGHT", "'540'"}},
        {{"--window", "x960"}, {"'--window'", "WIDTHxHEIGHT"}},
        {{"--window", "540x960x2"}, {"'--window'", "WIDTHxHEIGHT"}},
        {{"--window", "-540x960"}, {"'--window'", "WIDTHxHEIGHT"}},
        {{"--window", "50x960"}, {"'--window'", "width '50'", "100 to 8192"}},
        {{"--window", "540x9000"}, {"'--window'", "height '9000'"}},
        {{"--window", "540x99999999999"}, {"'--window'", "height"}},
        {{"--remote-config", Arg("none.json")}, {"'--remote-config'", "does not exist", Arg("none.json")}},
        {{"--remote-config", Arg("")}, {"'--remote-config'", "is a folder"}},
        {{"--remote-config", "ftp://example.com/remote.json"},
         {"'--remote-config'", "uses ftp://", "only http:// and https://"}},
        {{"--remote-config", "file:///etc/remote.json"}, {"'--remote-config'", "uses file://"}},
        {{"--remote-config", "http://"}, {"'--remote-config'", "'http://' is not a valid address"}},
        {{"--remote-config", "https://exa mple.com/c"}, {"'--remote-config'", "not a valid address"}},
        {{"--remote-config", "http://127.0.0.1:99999/c"}, {"'--remote-config'", "not a valid address"}},
        {{"--data-dir", Arg("remote.json")}, {"'--data-dir'", "not a folder"}},
        {{"--dump", Arg("")}, {"'--dump'", "is a folder"}},
        {{"--screenshot", ""}, {"'--screenshot'", "empty value"}},
        {{"--script", Arg("missing.txt")}, {"'--script'", Arg("missing.txt")}},
        {{"--script", Arg("bad.txt")},
         {"'--script'", Arg("bad.txt"), "script line 3", "'hold' needs X, Y and S"}},
        {{"state", "--seed", "1"}, {"'--seed'", "does not apply to 'state'"}},
        {{"--headless", "state"}, {"'--headless'", "does not apply to 'state'"}},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.args));
        CommandLine::Result result = Parse(c.args);
        EXPECT_EQ(result.action, Action::Error);
        // Fragments are compared instead of whole messages, so the wording around them may change
        // as long as the option, the value and the reason stay in.
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(result.error.find(mention), std::string::npos)
                << "'" << result.error << "' lacks " << mention;
        }
    }
}

// The expected value is a time_point, so a case checks the instant itself and not how it was
// written.
struct TimeCase {
    std::string text;
    std::chrono::system_clock::time_point expected;
};

TEST_F(CommandLineTest, NowReadsUtcDateTimes) {
    using std::chrono::sys_days;
    using namespace std::chrono;
    // A sys_days is midnight UTC of that date, so adding hours, minutes and seconds gives the
    // expected instant regardless of the machine's time zone.
    const sys_days day = sys_days(2026y / December / 22);
    // "Z", "z" and "+00:00" all mean UTC. A fraction may have more digits than the clock can hold:
    // .123456789123 is cut to 123456789 ns. That row needs a system_clock that ticks in
    // nanoseconds, as the sum would not convert to its time_point otherwise. 2024 is a leap year,
    // so February 29 exists.
    const TimeCase cases[] = {
        {"2026-12-22T10:00:00Z", day + 10h},
        {"2026-12-22T10:00:00+00:00", day + 10h},
        {"2026-12-22t10:00:00z", day + 10h},
        {"2026-12-22T23:59:59.5Z", day + 23h + 59min + 59s + 500ms},
        {"2026-12-22T00:00:00.123456789123Z", day + 123456789ns},
        {"2024-02-29T12:30:05Z", sys_days(2024y / February / 29) + 12h + 30min + 5s},
        {"1970-01-01T00:00:00Z", system_clock::time_point{}},
    };
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.text);
        CommandLine::Result result = Parse({"--now", c.text});
        ASSERT_EQ(result.action, Action::Run) << result.error;
        // Comparing the optional with a plain time_point also fails when it is empty, so no
        // separate check for a value is needed.
        EXPECT_EQ(result.options.now, c.expected);
    }
}

TEST_F(CommandLineTest, NowRejectsWhatIsNotAUtcDateTime) {
    // The first rows break the shape of the text, the next ones the time zone, the rest the
    // ranges. An offset such as +02:00 is refused and not converted. 2025-02-29 fails because 2025
    // is no leap year, in contrast to 2024-02-29 above. Hour 24 and second 60 are refused as well,
    // so there is no end-of-day midnight and no leap second.
    const BadCase cases[] = {
        {{"--now", "2026-12-22"}, {"UTC date-time", "'2026-12-22'"}},
        {{"--now", "2026-12-22 10:00:00Z"}, {"UTC date-time"}},
        {{"--now", "26-12-22T10:00:00Z"}, {"UTC date-time"}},
        {{"--now", "2026-12-22T10:00Z"}, {"UTC date-time"}},
        {{"--now", "2026-12-22T10:00:00.Z"}, {"UTC date-time"}},
        {{"--now", "2026-12-22T10:00:00"}, {"needs a time zone"}},
        {{"--now", "2026-12-22T10:00:00Zjunk"}, {"needs a time zone"}},
        {{"--now", "2026-12-22T10:00:00+02:00"}, {"must be in UTC", "+02:00"}},
        {{"--now", "2026-13-01T10:00:00Z"}, {"2026-13-01 is not a date"}},
        {{"--now", "2025-02-29T10:00:00Z"}, {"2025-02-29 is not a date"}},
        {{"--now", "2026-12-22T24:00:00Z"}, {"24:00:00 is not a time of day"}},
        {{"--now", "2026-12-22T10:60:00Z"}, {"is not a time of day"}},
        {{"--now", "2026-12-22T10:00:60Z"}, {"is not a time of day"}},
        {{"--now", "1969-12-31T23:59:59Z"}, {"year 1969 is out of range"}},
        {{"--now", "2300-01-01T00:00:00Z"}, {"year 2300 is out of range"}},
    };
    for (const BadCase& c : cases) {
        // Index 1 is the date text, so every row needs the option and its value as two separate
        // arguments.
        SCOPED_TRACE(c.args[1]);
        CommandLine::Result result = Parse(c.args);
        EXPECT_EQ(result.action, Action::Error);
        // Checked here for all rows, which is why none of them lists the option's name among its
        // fragments.
        EXPECT_NE(result.error.find("option '--now'"), std::string::npos) << result.error;
        for (const std::string& mention : c.mentions) {
            EXPECT_NE(result.error.find(mention), std::string::npos)
                << "'" << result.error << "' lacks " << mention;
        }
    }
}

TEST_F(CommandLineTest, HelpAndVersionAreRequestsNotErrors) {
    EXPECT_EQ(Parse({"--help"}).action, Action::Help);
    EXPECT_EQ(Parse({"-h"}).action, Action::Help);
    EXPECT_EQ(Parse({"--seed", "3", "--help"}).action, Action::Help);
    EXPECT_EQ(Parse({"state", "--help"}).action, Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, Action::Version);
    // Help asked for after valid arguments wins, as the lines above show, but an unknown option in
    // front of it still ends in an error.
    EXPECT_EQ(Parse({"--bogus", "--help"}).action, Action::Error);
    EXPECT_EQ(CommandLine::VersionText(), "zentrik 0.1.0");
}

TEST_F(CommandLineTest, UsageListsEveryOptionAndTheStateCommand) {
    std::string usage = CommandLine::Usage();
    // The fragments include the value placeholders, so renaming one in the usage text, or adding a
    // choice to --network, has to be repeated here.
    for (std::string_view option :
         {"--headless", "--data-dir DIR", "--seed N", "--now ISO-8601", "--network auto|online|offline",
          "--remote-config FILE|URL", "--script FILE", "--seconds S", "--autoplay N", "--screenshot FILE",
          "--dump FILE", "--window WxH", "--verbose", "--help", "--version",
          "zentrik state [--data-dir D]", "zentrik simulate --help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

TEST_F(CommandLineTest, MainArgumentsSkipTheProgramName) {
    const char* argv[] = {"zentrik", "--headless", "--autoplay", "2"};
    // The count of 4 includes "zentrik". If that name were not skipped, it would be parsed as an
    // argument, and a stray word ends in an error, as "play" does above.
    CommandLine::Result result = CommandLine::Parse(4, argv);
    ASSERT_EQ(result.action, Action::Run) << result.error;
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.autoplay, 2);
}

}  // namespace
}  // namespace app
