/*
 * Checks a save that holds values of many types under string keys and is stored as a JSON object
 * with a "format" number and a "values" object. Save and DeleteKey change memory, Sync writes the
 * file, and ToBytes and FromBytes carry the same text without a disk. Load falls back to a default
 * with a warning on a type mismatch, while TryLoad returns nothing and hands the reason to its
 * caller. A file that breaks the format is set aside and the save starts empty.
 */
#include "platform/SaveFile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "LogRecorder.h"
#include "platform/SimulatedFileSystem.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

const std::filesystem::path kSave = "/data/LocalSave.json";

// Stands for a record type of the caller's own; the comparison is needed by the equality checks.
struct Session {
    int64_t start = 0;
    std::string zone;
    bool operator==(const Session&) const = default;
};
// This form of the macro requires both members on reading and throws if one is missing or has the
// wrong type. A failed conversion therefore has to come out of TryLoad as an empty result.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE(Session, start, zone)

class SaveFileTest : public ::testing::Test {
protected:
    SaveFileTest() { fs.Put("/data/.keep", ""); }
    SaveFile Open() { return SaveFile(fs, kSave); }

    SimulatedFileSystem fs;
};

TEST_F(SaveFileTest, EveryTypeComesBackFromTheFile) {
    const std::map<std::string, Session> promos = {{"a", {1, "UTC"}}, {"b", {2, "Europe/Paris"}}};
    {
        SaveFile save = Open();
        save.Save("flag", true);
        save.Save("count", -12);
        save.Save("stamp", int64_t{638000000000000000});
        save.Save("volume", 0.7f);
        save.Save("ratio", 1.0 / 3.0);
        save.Save("language", std::string("de"));
        // A literal is a pointer to char, which could also convert to bool, so this checks that it
        // is stored as text.
        save.Save("literal", "text");
        save.Save("keys", std::vector<std::string>{"b", "a"});
        save.Save("session", Session{5, "UTC"});
        save.Save("promos", promos);
        save.Save("raw", nlohmann::json{{"Items", nlohmann::json::array()}});
        ASSERT_TRUE(save.Sync());
    }
    // Everything read below comes from a file that survived a loss of power after Sync.
    fs.PowerCut();
    SaveFile save = Open();
    EXPECT_EQ(save.Loaded(), LoadResult::File);
    EXPECT_EQ(save.Load("flag", false), true);
    EXPECT_EQ(save.Load("count", 0), -12);
    EXPECT_EQ(save.Load<int64_t>("stamp", 0), 638000000000000000);
    EXPECT_EQ(save.Load("volume", 0.0f), 0.7f);
    EXPECT_EQ(save.Load("ratio", 0.0), 1.0 / 3.0);
    EXPECT_EQ(save.Load<std::string>("language", ""), "de");
    EXPECT_EQ(save.Load<std::string>("literal", ""), "text");
    EXPECT_EQ(save.Load("keys", std::vector<std::string>{}), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(save.Load("session", Session{}), (Session{5, "UTC"}));
    EXPECT_EQ(save.Load("promos", std::map<std::string, Session>{}), promos);
    EXPECT_EQ(save.Load("raw", nlohmann::json())["Items"], nlohmann::json::array());
    // Keys are listed in alphabetical order, not in the order of saving: "flag" was saved before
    // "count".
    EXPECT_THAT(save.Keys(), ElementsAre("count", "flag", "keys", "language", "literal", "promos", "ratio",
                                         "raw", "session", "stamp", "volume"));
}

TEST_F(SaveFileTest, KeysCanBeReplacedAndDeleted) {
    SaveFile save = Open();
    save.Save("k", 1);
    save.Save("k", std::string("now text"));
    // The key holds text now, so an int read gives the default 0 and not the earlier 1.
    EXPECT_EQ(save.Load("k", 0), 0);
    EXPECT_EQ(save.Load<std::string>("k", ""), "now text");
    save.DeleteKey("k");
    EXPECT_FALSE(save.KeyExists("k"));
    EXPECT_EQ(save.Load("k", 9), 9);
    ASSERT_TRUE(save.Sync());
    EXPECT_FALSE(Open().KeyExists("k"));
}

// Reads key "k" as the named type: whether a value came back.
bool Readable(const SaveFile& save, std::string_view type) {
    // Template arguments cannot come from a list of names at run time, so each name is matched to
    // its own TryLoad call.
    if (type == "bool") return save.TryLoad<bool>("k").has_value();
    if (type == "int") return save.TryLoad<int>("k").has_value();
    if (type == "long") return save.TryLoad<int64_t>("k").has_value();
    if (type == "float") return save.TryLoad<float>("k").has_value();
    if (type == "double") return save.TryLoad<double>("k").has_value();
    if (type == "string") return save.TryLoad<std::string>("k").has_value();
    if (type == "list") return save.TryLoad<std::vector<std::string>>("k").has_value();
    if (type == "record") return save.TryLoad<Session>("k").has_value();
    if (type == "json") return save.TryLoad<nlohmann::json>("k").has_value();
    // Without this failure, a misspelt name would look like a type that cannot be read.
    ADD_FAILURE() << "no reader for " << type;
    return false;
}

// The stored text is raw JSON placed in the file as it stands, and readableAs lists the types that
// must succeed; the others must fail.
struct ReadCase {
    const char* name;
    const char* stored;
    std::vector<std::string_view> readableAs;
};

// A number may widen but must fit: 5 reads as any number type, -5000000000 is below the int range,
// and 1e300 is beyond float. A fraction does not read as an integer, nor text as a number, even
// "12". A list or a record needs every part to fit, so a text "start" spoils the whole record.
// Plain JSON accepts each value, null included.
const ReadCase kReads[] = {
    {"Bool", "true", {"bool", "json"}},
    {"SmallInteger", "5", {"int", "long", "float", "double", "json"}},
    {"LargeInteger", "-5000000000", {"long", "float", "double", "json"}},
    {"Fraction", "2.5", {"float", "double", "json"}},
    {"HugeNumber", "1e300", {"double", "json"}},
    {"Text", "\"12\"", {"string", "json"}},
    {"ListOfTexts", "[\"a\"]", {"list", "json"}},
    {"ListOfNumbers", "[1]", {"json"}},
    {"Record", "{\"start\": 1, \"zone\": \"UTC\"}", {"record", "json"}},
    {"RecordWithATextStart", "{\"start\": \"1\", \"zone\": \"UTC\"}", {"json"}},
    {"Null", "null", {"json"}},
};

class SaveFileReads : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SaveFileReads, AValueReadsOnlyAsTypesItFits) {
    SimulatedFileSystem fs;
    // For "SmallInteger" this gives {"format": 1, "values": {"k": 5}}.
    fs.Put(kSave, std::string("{\"format\": 1, \"values\": {\"k\": ") + GetParam().stored + "}}");
    SaveFile save(fs, kSave);
    // If the file were not loaded, each read would fail for the wrong reason, so the test stops
    // here.
    ASSERT_EQ(save.Loaded(), LoadResult::File);
    for (std::string_view type :
         {"bool", "int", "long", "float", "double", "string", "list", "record", "json"}) {
        bool expected = std::ranges::find(GetParam().readableAs, type) != GetParam().readableAs.end();
        EXPECT_EQ(Readable(save, type), expected) << "as " << type;
    }
}

INSTANTIATE_TEST_SUITE_P(Values, SaveFileReads, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveFileTest, AMismatchGivesTheDefaultWithAWarning) {
    SaveFile save = Open();
    save.Save("gameCount", std::string("seven"));
    LogRecorder log;
    EXPECT_EQ(save.Load("gameCount", 3), 3);
    EXPECT_EQ(log.Warnings("LocalSave.json: key \"gameCount\" holds text, not int; using the default"), 1);
    // An absent key is an ordinary case and gives the default without a warning, so the log count
    // stays at one.
    EXPECT_EQ(save.Load("LastSession", Session{1, "x"}), (Session{1, "x"}));
    EXPECT_EQ(log.Count(), 1);

    std::string problem;
    // TryLoad leaves reporting to the caller: the reason goes into the string, and nothing is
    // added to the log.
    EXPECT_EQ(save.TryLoad<Session>("gameCount", &problem), std::nullopt);
    EXPECT_THAT(problem, StartsWith("key \"gameCount\" holds text, not the record asked for: "));
    problem.clear();
    EXPECT_EQ(save.TryLoad<int>("absent", &problem), std::nullopt);
    // An empty reason is how a caller tells an absent key from one of the wrong type.
    EXPECT_EQ(problem, "");
    EXPECT_EQ(log.Count(), 1);
}

TEST_F(SaveFileTest, RefusesNumbersJsonCannotHold) {
    SaveFile save = Open();
    LogRecorder log;
    // One value is a float and the other a double, so both kinds are checked. Neither may leave a
    // key behind.
    save.Save("volume", std::nanf(""));
    save.Save("ratio", -HUGE_VAL);
    EXPECT_FALSE(save.KeyExists("volume"));
    EXPECT_FALSE(save.KeyExists("ratio"));
    EXPECT_EQ(log.Errors("NaN and infinities cannot be saved"), 2);
}

TEST_F(SaveFileTest, BytesAreTheFileFormat) {
    SaveFile save = Open();
    save.Save("SyncedToCloud", true);
    save.Save("volume", 0.1f);
    // The bytes are available before any Sync, and 0.1f is written as 0.1 without the extra digits
    // of a double.
    EXPECT_EQ(
        save.ToBytes(),
        "{\n  \"format\": 1,\n  \"values\": {\n    \"SyncedToCloud\": true,\n    \"volume\": 0.1\n  }\n}\n");
    ASSERT_TRUE(save.Sync());
    EXPECT_EQ(fs.Peek(kSave), save.ToBytes());

    SaveFile other = Open();
    // This key is missing from the loaded bytes, so it must vanish: FromBytes replaces the values
    // and does not merge them.
    other.Save("stale", 1);
    ASSERT_TRUE(other.FromBytes(save.ToBytes()));
    EXPECT_EQ(other.Keys(), save.Keys());

    LogRecorder log;
    EXPECT_FALSE(other.FromBytes("{\"format\": 1}"));
    EXPECT_EQ(log.Errors("Save data not loaded, the save is unchanged: no \"values\" member"), 1);
    // The text is judged before any value is replaced, so a refused one leaves the loaded keys as
    // they were.
    EXPECT_EQ(other.Keys(), save.Keys());
}

TEST_F(SaveFileTest, AFailedSyncIsReportedAndTheNextSyncWritesAgain) {
    SaveFile save = Open();
    save.Save("gameCount", 1);
    LogRecorder log;
    fs.FailAt(2);
    EXPECT_FALSE(save.Sync());
    EXPECT_EQ(log.Errors("Could not save /data/LocalSave.json"), 1);
    // The failed Sync must leave the change marked as unsaved, or this call would have nothing to
    // write and the value would be lost.
    EXPECT_TRUE(save.Sync());
    EXPECT_EQ(Open().Load("gameCount", 0), 1);
    int steps = fs.Steps();
    EXPECT_TRUE(save.Sync());
    // With nothing changed since the last Sync, another one succeeds without touching the disk.
    EXPECT_EQ(fs.Steps(), steps);
}

struct MalformedCase {
    const char* name;
    const char* bytes;
    const char* problem;
};

// The format has to be the number 1; the text "1" is refused, and so is an unknown member beside
// the two expected ones. "CutShort" closes the "values" object but not the outer one, so the
// parser reaches the end of the text too early.
const MalformedCase kMalformed[] = {
    {"AList", "[]", "the file holds a list, not a save object"},
    {"NoFormat", "{\"values\": {}}", "no \"format\" member"},
    {"ANewerFormat", "{\"format\": 2, \"values\": {}}",
     "format 2 is not one this version reads (it reads 1)"},
    {"FormatAsText", "{\"format\": \"1\", \"values\": {}}", "format \"1\" is not one this version reads"},
    {"NoValues", "{\"format\": 1}", "no \"values\" member"},
    {"ValuesAsAList", "{\"format\": 1, \"values\": [1]}", "\"values\" holds a list, not an object"},
    {"AnExtraMember", "{\"format\": 1, \"values\": {}, \"extra\": 0}", "unexpected member \"extra\""},
    {"CutShort", "{\"format\": 1, \"values\": {\"k\": 1}", "unexpected end of input"},
};

class SaveFileMalformed : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(SaveFileMalformed, IsLoggedAndKeptAside) {
    SimulatedFileSystem fs;
    fs.Put(kSave, GetParam().bytes);
    LogRecorder log;
    SaveFile save(fs, kSave);
    // There is no backup here, so the result is Lost and not Backup.
    EXPECT_EQ(save.Loaded(), LoadResult::Lost);
    EXPECT_TRUE(save.Keys().empty());
    EXPECT_EQ(log.Errors(GetParam().problem), 1);
    EXPECT_EQ(fs.Peek("/data/LocalSave.json.damaged-1"), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, SaveFileMalformed, ::testing::ValuesIn(kMalformed),
                         [](const auto& info) { return std::string(info.param.name); });

// A save whose one value is `depth` lists inside each other, so the whole text nests depth + 2 deep.
std::string SaveNestedLists(int depth) {
    // A depth of 2 gives {"format": 1, "values": {"a": [[]]}}.
    return "{\"format\": 1, \"values\": {\"a\": " + std::string(depth, '[') + std::string(depth, ']') + "}}";
}

TEST(SaveFile, AValueNestedTooDeepIsDamageAndNeverCopied) {
    // Two objects surround the lists, so 62 lists reach the limit of 64 exactly and 63 exceed it
    // by one. The depth of 100000 checks that the text is refused without using up the stack.
    const struct {
        int depth;
        LoadResult result;
    } cases[] = {{62, LoadResult::File}, {63, LoadResult::Lost}, {100000, LoadResult::Lost}};
    for (const auto& c : cases) {
        SimulatedFileSystem fs;
        fs.Put(kSave, SaveNestedLists(c.depth));
        LogRecorder log;
        SaveFile save(fs, kSave);
        EXPECT_EQ(save.Loaded(), c.result) << c.depth;
        // The new key gives Sync something to write even when the file loaded well.
        save.Save("k", 1);
        EXPECT_TRUE(save.Sync());
        EXPECT_EQ(log.Errors("nested more than 64 deep"), c.result == LoadResult::Lost ? 1 : 0) << c.depth;
        // Whatever was loaded before, the file that Sync wrote must load again.
        EXPECT_EQ(SaveFile(fs, kSave).Loaded(), LoadResult::File) << c.depth;
    }
}

TEST(SaveFile, ATextLongerThanTheCapIsDamage) {
    SimulatedFileSystem fs;
    // The text value alone is as long as the cap, so the keys and braces around it push the file
    // over.
    fs.Put(kSave, "{\"format\": 1, \"values\": {\"a\": \"" + std::string(AtomicFile::kDefaultMaxBytes, 'x') +
                      "\"}}");
    LogRecorder log;
    SaveFile save(fs, kSave);
    EXPECT_EQ(save.Loaded(), LoadResult::Lost);
    EXPECT_EQ(log.Errors("too large"), 1);
    // A file too large to load is still set aside and not discarded.
    EXPECT_TRUE(fs.Peek("/data/LocalSave.json.damaged-1"));
}

}  // namespace
}  // namespace platform
