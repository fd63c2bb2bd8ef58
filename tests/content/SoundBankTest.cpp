/*
 * Builds the whole sound bank once for the suite and tests that one library. A table of paths and
 * length ranges drives the checks of presence, naming, loudness and repeatability. The number of
 * clips in the bank must equal the number of rows, so a new clip needs a new row. The music loops,
 * so it is let off the rule that a clip begins and ends in silence and has its own test of the
 * join.
 */
#include "content/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace content {
namespace {

// The library is static because the suite set-up runs before any test object exists. Tests should
// only read it, since a change would carry over into the tests that follow.
class SoundBankTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        bank = std::make_unique<engine::AudioClipLibrary>();
        BuildSoundBank(*bank);
    }
    static void TearDownTestSuite() { bank.reset(); }

    static float Peak(const engine::AudioClip& clip) {
        // Takes magnitudes, so a deep negative swing counts like a positive one. A clip without
        // samples gives 0, which fails the lower bound on loudness.
        float peak = 0;
        for (float sample : clip.Samples()) peak = std::max(peak, std::fabs(sample));
        return peak;
    }

    // Largest change between neighbouring frames of one channel, wrapping from the end to the start.
    static float LargestStep(const engine::AudioClip& clip, int channel) {
        const auto& samples = clip.Samples();
        const int channels = clip.Channels();
        float largest = 0;
        // Samples are interleaved, so frame i of a channel is at i * channels + channel: in
        // stereo, frame 3 of channel 1 is sample 7. Starting at frame 1 pairs it with frame 0 and
        // leaves the step from the last frame to the first out of the result.
        for (int64_t i = 1; i < clip.Frames(); ++i) {
            largest =
                std::max(largest, std::fabs(samples[static_cast<size_t>(i * channels + channel)] -
                                            samples[static_cast<size_t>((i - 1) * channels + channel)]));
        }
        return largest;
    }

    static inline std::unique_ptr<engine::AudioClipLibrary> bank;
};

// Every clip the game asks for by name, with the length it should roughly have.
struct Expected {
    const char* path;
    double minSeconds;
    double maxSeconds;
};

constexpr Expected kClips[] = {
    {"Sounds/collect_common", 0.1, 0.6},
    {"Sounds/collect_good", 0.2, 1.0},
    {"Sounds/collect_bad", 0.2, 0.8},
    {"Sounds/collect_money", 0.2, 0.8},
    {"Sounds/bonus_for_toy", 0.3, 1.3},
    {"Sounds/toy_fall", 0.3, 0.9},
    {"Sounds/go_down", 0.3, 1.0},
    {"Sounds/end_game", 0.8, 2.5},
    {"Sounds/bonus", 0.5, 2.0},
    {"Sounds/button_click", 0.01, 0.1},
    {"Sounds/Button - Click", 0.01, 0.1},
    {"Sounds/button_click_press", 0.01, 0.1},
    {"Sounds/button_click_release", 0.01, 0.1},
    {"Sounds/wow", 0.3, 1.0},
    {"Sounds/MultiLanguage/English/great", 0.3, 1.0},
    {"Sounds/MultiLanguage/English/awesome", 0.4, 1.2},
    {"Sounds/music", 8.0, 16.0},
};

TEST_F(SoundBankTest, EveryClipTheGamePlaysIsThereNamedAfterItsPath) {
    for (const Expected& expected : kClips) {
        SCOPED_TRACE(expected.path);
        auto clip = bank->Find(expected.path);
        ASSERT_NE(clip, nullptr);
        std::string path = expected.path;
        // The name is what follows the last slash, so "Sounds/music" must give "music".
        EXPECT_EQ(clip->Name(), path.substr(path.rfind('/') + 1));
        EXPECT_EQ(clip->SampleRate(), 48000);
        EXPECT_GE(clip->Length(), expected.minSeconds);
        EXPECT_LE(clip->Length(), expected.maxSeconds);
    }
    // The loop above finds only missing clips; this count also catches one that is in the bank but
    // not in the table.
    EXPECT_EQ(bank->Count(), static_cast<int>(std::size(kClips)));
    EXPECT_EQ(bank->ListUnder("Sounds/MultiLanguage/English/").size(), 2u);
}

TEST_F(SoundBankTest, ClipsAreAudibleNeverClipAndOneShotsStartAndEndInSilence) {
    for (const Expected& expected : kClips) {
        SCOPED_TRACE(expected.path);
        auto clip = bank->Find(expected.path);
        ASSERT_NE(clip, nullptr);
        float peak = Peak(*clip);
        EXPECT_GT(peak, 0.2f);
        EXPECT_LE(peak, 0.9f);
        if (clip->Name() == "music") continue;
        const auto& samples = clip->Samples();
        EXPECT_LT(std::fabs(samples.front()), 1e-3f);
        EXPECT_LT(std::fabs(samples.back()), 1e-3f);
    }
}

TEST_F(SoundBankTest, MusicIsStereoAndLoopsWithoutASeam) {
    auto music = bank->Find("Sounds/music");
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(music->Channels(), 2);
    const auto& samples = music->Samples();
    // Index of the first sample of the last stereo frame: with 10 samples it is 8, and channel 1
    // ends at 9. This holds only for two channels, hence the assertion above.
    const size_t last = samples.size() - 2;
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel);
        float seam =
            std::fabs(samples[static_cast<size_t>(channel)] - samples[last + static_cast<size_t>(channel)]);
        // The jump at the loop point may be no bigger than one the music already makes by itself.
        // The fixed limit below still holds if the music has a very large step inside it.
        EXPECT_LE(seam, LargestStep(*music, channel));
        EXPECT_LT(seam, 0.1f);
    }
}

TEST_F(SoundBankTest, BuildingAgainGivesTheSameSamples) {
    engine::AudioClipLibrary again;
    BuildSoundBank(again);
    for (const Expected& expected : kClips) {
        SCOPED_TRACE(expected.path);
        // Compares the floats exactly, so randomness that differs between builds fails here.
        EXPECT_EQ(again.Find(expected.path)->Samples(), bank->Find(expected.path)->Samples());
    }
}

}  // namespace
}  // namespace content
