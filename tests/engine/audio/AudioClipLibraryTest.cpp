/*
 * Exercises a clip library that stores clips by path, lists folders in sorted order, refuses bad
 * entries and can wait for clips made on another thread. The fixture registers six paths and
 * attaches a log sink, so refusals can be checked by their return value and by the errors logged.
 * A last test covers how a clip works out its frames and length from raw samples.
 */
#include "engine/audio/AudioClipLibrary.h"

#include "engine/runtime/Log.h"

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Gives 480 silent mono samples, 0.01 s at 48000 Hz. The sound is the same for every clip, so
// tests tell clips apart by name or by pointer.
std::shared_ptr<const AudioClip> Clip(std::string name) {
    return std::make_shared<AudioClip>(std::move(name), 48000, 1, std::vector<float>(480, 0.0f));
}

class AudioClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::AddSink(capture);
        // "great" is registered before "awesome", so sorted results cannot come from registration
        // order. "SoundsExtra" begins with "Sounds" but is a different folder, which catches a
        // plain prefix match.
        for (const char* path : {"Sounds/collect_money", "Sounds/MultiLanguage/English/great",
                                 "Sounds/MultiLanguage/English/awesome", "Sounds/MultiLanguage/French/super",
                                 "SoundsExtra/other", "Music/theme"}) {
            library.Register(path, Clip(std::string(path).substr(std::string(path).rfind('/') + 1)));
        }
    }
    // Removes the same sink that was added; otherwise each test would leave one more attached to
    // the shared log.
    void TearDown() override { Log::RemoveSink(capture); }

    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    AudioClipLibrary library;
};

TEST_F(AudioClipLibraryTest, FindsByExactPath) {
    ASSERT_NE(library.Find("Sounds/collect_money"), nullptr);
    EXPECT_EQ(library.Find("Sounds/collect_money")->Name(), "collect_money");
    // Lookup is case-sensitive, and neither a bare clip name nor a folder counts as a path.
    EXPECT_EQ(library.Find("Sounds/Collect_Money"), nullptr);
    EXPECT_EQ(library.Find("collect_money"), nullptr);
    EXPECT_EQ(library.Find("Sounds/MultiLanguage/English"), nullptr);
}

TEST_F(AudioClipLibraryTest, ListsAFolderAndItsSubFoldersByPath) {
    using Paths = std::vector<std::string>;
    EXPECT_EQ(library.PathsUnder("Sounds/MultiLanguage/English/"),
              (Paths{"Sounds/MultiLanguage/English/awesome", "Sounds/MultiLanguage/English/great"}));
    // The order is by character code, so "MultiLanguage" comes before "collect_money" because
    // capitals sort before small letters. The folder may be given with or without its final slash.
    EXPECT_EQ(library.PathsUnder("Sounds"),
              (Paths{"Sounds/MultiLanguage/English/awesome", "Sounds/MultiLanguage/English/great",
                     "Sounds/MultiLanguage/French/super", "Sounds/collect_money"}));
    EXPECT_TRUE(library.PathsUnder("Sounds/MultiLanguage/German/").empty());
    // An empty folder name lists all six entries.
    EXPECT_EQ(library.PathsUnder("").size(), 6u);

    auto clips = library.ListUnder("Sounds/MultiLanguage/English");
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(clips[0]->Name(), "awesome");
    EXPECT_EQ(clips[1]->Name(), "great");
}

TEST_F(AudioClipLibraryTest, RefusesDuplicatesAndEmptyEntriesWithAnError) {
    auto first = library.Find("Sounds/collect_money");
    EXPECT_FALSE(library.Register("Sounds/collect_money", Clip("impostor")));
    // Comparing pointers shows that the refused duplicate did not replace the clip already there.
    EXPECT_EQ(library.Find("Sounds/collect_money"), first);
    EXPECT_FALSE(library.Register("", Clip("nameless")));
    EXPECT_FALSE(library.Register("Sounds/empty", nullptr));
    // One error for each of the three refusals above: the taken path, the empty path and the null
    // clip.
    EXPECT_EQ(capture->Count(LogLevel::Error, "AudioClipLibrary"), 3);
    EXPECT_EQ(library.Count(), 6);
}

// Clips made on another thread join at the first call that needs the library, and a copy made
// before they arrive gets them too.
TEST_F(AudioClipLibraryTest, AwaitedClipsJoinAtTheFirstUse) {
    std::promise<std::shared_ptr<const AudioClipLibrary>> making;
    AudioClipLibrary waiting;
    waiting.Await(making.get_future().share());
    // Copied while the promise is still unfulfilled, so the copy has to share the pending result
    // rather than a finished set of clips.
    const AudioClipLibrary copy = waiting;
    auto made = std::make_shared<AudioClipLibrary>();
    made->Register("Sounds/wow", Clip("wow"));
    made->Register("Sounds/bonus", Clip("bonus"));
    // Declared after the promise and the finished library, so it is destroyed first: its
    // destructor joins the thread while both still exist.
    std::jthread maker([&] { making.set_value(made); });

    EXPECT_EQ(waiting.PathsUnder("Sounds"), (std::vector<std::string>{"Sounds/bonus", "Sounds/wow"}));
    // Both libraries hand out the very same clip object, not an equal one.
    EXPECT_EQ(copy.Find("Sounds/wow"), made->Find("Sounds/wow"));
    // What arrived was there first.
    EXPECT_FALSE(waiting.Register("Sounds/wow", Clip("late")));
    EXPECT_EQ(waiting.Count(), 2);
}

TEST(AudioClip, LengthCountsWholeFramesAtItsRate) {
    // One sample too many for stereo: 48001 samples make 24000 whole frames, the odd one is
    // dropped, and 24000 / 48000 gives 0.5 s.
    AudioClip stereo("s", 48000, 2, std::vector<float>(48000 + 1, 0.0f));
    EXPECT_EQ(stereo.Frames(), 24000);
    EXPECT_EQ(stereo.Samples().size(), 48000u);
    EXPECT_DOUBLE_EQ(stereo.Length(), 0.5);
    AudioClip mono("m", 22050, 1, std::vector<float>(22050, 0.0f));
    EXPECT_DOUBLE_EQ(mono.Length(), 1.0);
}

}  // namespace
}  // namespace engine
