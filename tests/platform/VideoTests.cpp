/*
 * Encodes a short video whose pictures differ in colour, then checks it through the decoder and
 * through the player. The decoder tests take pictures directly and compare index, time and colour.
 * The player tests put a VideoPlayer on a game object, advance the engine with RunFrames and
 * compare FrameShown with the time that has passed. All video files lie in a temporary folder that
 * must outlive the decoder or player reading them.
 */
#include "platform/VideoDecoder.h"
#include "platform/VideoEncoder.h"
#include "platform/VideoPlayer.h"

#include "TempFolder.h"
#include "engine/render/TextureLibrary.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr int kFrames = 45;  // 1.5 s at 30 pictures a second

// Picture i is one flat colour whose red channel counts up, so decoded pictures can be told apart.
void DrawCountingColour(int index, engine::Image& picture) {
    // Fits a byte up to index 51 (255); the last picture of the sample, 44, gives 220. A longer
    // sample would wrap and repeat colours.
    const auto red = static_cast<std::uint8_t>(index * 5);
    for (engine::Pixel& pixel : picture.Pixels()) pixel = {red, 128, 64, 255};
}

std::filesystem::path WriteSample(const TempFolder& folder, int frames = kFrames) {
    std::filesystem::path path = folder / "sample.mp4";
    const std::string error =
        WriteVideo(path, {.width = 64, .height = 36, .frameRate = 30}, frames, DrawCountingColour);
    // An empty string means success. EXPECT is used because ASSERT cannot return from a function
    // that has a result.
    EXPECT_EQ(error, "");
    return path;
}

// Take returning false ends the loop, whatever the cause, so callers must check the number of
// pictures they get.
std::vector<VideoFrame> DecodeAll(VideoDecoder& decoder) {
    std::vector<VideoFrame> frames;
    VideoFrame frame;
    while (decoder.Take(frame, 5.0)) frames.push_back(frame);
    return frames;
}

TEST(VideoDecoderTest, DecodesEveryPictureInOrderAtItsTime) {
    TempFolder folder;
    VideoDecoder decoder(WriteSample(folder));
    // The picture size and rate are read only once the decoder reports Ready.
    ASSERT_EQ(decoder.AwaitOpened(5.0), VideoDecoder::State::Ready) << decoder.Error();
    EXPECT_EQ(decoder.Info().width, 64);
    EXPECT_EQ(decoder.Info().height, 36);
    EXPECT_DOUBLE_EQ(decoder.Info().frameRate, 30.0);

    const std::vector<VideoFrame> frames = DecodeAll(decoder);
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
    for (int i = 0; i < kFrames; ++i) {
        EXPECT_EQ(frames[i].index, i);
        EXPECT_NEAR(frames[i].time, i / 30.0, 1e-6);
        // The tolerance leaves room for small colour changes from encoding. It is wider than the
        // step of 5 between neighbours, so index and time are what tell those apart.
        EXPECT_NEAR(frames[i].image->At(32, 18).r, i * 5, 6) << "picture " << i;
    }
    EXPECT_TRUE(decoder.Ended());
}

TEST(VideoDecoderTest, RewindStartsAgainFromTheFirstPicture) {
    TempFolder folder;
    VideoDecoder decoder(WriteSample(folder));
    VideoFrame frame;
    // Stops partway: without the rewind only 35 of the 45 pictures would be left.
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(decoder.Take(frame, 5.0));
    decoder.Rewind();
    const std::vector<VideoFrame> frames = DecodeAll(decoder);
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFrames));
    EXPECT_EQ(frames.front().index, 0);
    EXPECT_NEAR(frames.front().time, 0.0, 1e-6);
}

TEST(VideoDecoderTest, WhatIsNotAVideoFailsWithAReason) {
    TempFolder folder;
    std::string noise;
    // Computed instead of random, so the bytes are the same in each run.
    for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>((i * 7919) % 251));
    const std::vector<std::pair<std::string, std::string>> files = {
        {"noise.mp4", noise}, {"empty.mp4", ""}, {"text.mp4", "<html>not found</html>"}};
    for (const auto& [name, bytes] : files) TempFolder::Write(folder / name, bytes);
    // missing.mp4 is not written above, so it covers a path without a file.
    for (const std::string name : {"noise.mp4", "empty.mp4", "text.mp4", "missing.mp4"}) {
        VideoDecoder decoder(folder / name);
        EXPECT_EQ(decoder.AwaitOpened(5.0), VideoDecoder::State::Failed) << name;
        EXPECT_FALSE(decoder.Error().empty()) << name;
        VideoFrame frame;
        EXPECT_FALSE(decoder.Take(frame, 0.0)) << name;
    }
}

class VideoPlayerTest : public engine::test::EngineFixture {
protected:
    void TearDown() override {
        // The texture library is shared static state; without this the picture under "promo" would
        // still be there for the next test.
        engine::TextureLibrary::Clear();
        EngineFixture::TearDown();
    }
    // Scene data and source are set before Prepare, and Play comes last. The player must be
    // prepared by the time Prepare returns, as no frame runs in between.
    VideoPlayer* MakePlayer(bool looping) {
        auto* player = Spawn("Video")->AddComponent<VideoPlayer>();
        player->SetSceneData({.textureName = "promo", .isLooping = looping});
        player->SetSource(WriteSample(_folder));
        player->Prepare();
        EXPECT_TRUE(player->IsPrepared()) << player->Error();
        player->Play();
        return player;
    }
    // Destroyed with the fixture, after TearDown, so the sample exists for as long as the test
    // runs.
    TempFolder _folder;
};

TEST_F(VideoPlayerTest, ShowsPicturesAtTheVideosRateOnTheGameClockAndStopsWithIt) {
    VideoPlayer* player = MakePlayer(false);
    // At 60 frames a second 55 frames are 0.917 s; times 30 pictures that is 27.5, so picture 27
    // is showing.
    RunFrames(55);  // 0.917 s
    EXPECT_EQ(player->FrameShown(), 27);
    EXPECT_EQ(engine::TextureLibrary::Find("promo").image->Width(), 64);

    // With the game clock halted, 30 more frames must not move the video on.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(30);
    EXPECT_EQ(player->FrameShown(), 27);
    engine::Time::SetTimeScale(1.0f);

    // Another second brings the total to 1.917 s, past the end at 1.5 s: the last picture stays
    // and playing ends.
    RunFrames(60);
    EXPECT_EQ(player->FrameShown(), kFrames - 1);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(VideoPlayerTest, LoopingStartsAgainKeepingTheTimePastTheEnd) {
    VideoPlayer* player = MakePlayer(true);
    RunFrames(125);  // 2.083 s: 0.583 s into the second run
    EXPECT_TRUE(player->IsPlaying());
    // 2.083 s less one run of 1.5 s is 0.583 s, which at 30 pictures a second is 17.5. Restarting
    // from zero without the surplus could give a lower picture.
    EXPECT_EQ(player->FrameShown(), 17);
}

TEST_F(VideoPlayerTest, ASourceThatIsNotAVideoNeverPlays) {
    TempFolder::Write(_folder / "bad.mp4", "not a video");
    auto* player = Spawn("Video")->AddComponent<VideoPlayer>();
    player->SetSceneData({.textureName = "promo"});
    player->SetSource(_folder / "bad.mp4");
    player->Prepare();
    EXPECT_TRUE(player->Failed());
    // Play after a failed Prepare must have no effect: no picture is shown, which reads as -1, and
    // the error is logged once however many frames follow.
    player->Play();
    RunFrames(10);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->FrameShown(), -1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Error, "Cannot play the video bad.mp4"), 1);
}

}  // namespace
}  // namespace platform
