#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "platform/VideoEncoder.h"
#include "platform/VideoPlayer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <ctime>
#include <filesystem>
#include <string>

namespace {

using namespace engine;

double CpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Three seconds of a moving gradient, so every picture differs as a promotion video's do.
std::filesystem::path WriteTileVideo() {
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("zentrik_bench_tile_" + std::to_string(::getpid()) + ".mp4");
    const std::string error = platform::WriteVideo(
        path, {.width = 320, .height = 180, .frameRate = 30}, 90, [](int index, engine::Image& picture) {
            for (int y = 0; y < picture.Height(); ++y) {
                Pixel* row = picture.Row(y);
                for (int x = 0; x < picture.Width(); ++x) {
                    row[x] = {static_cast<std::uint8_t>(x + index * 3), static_cast<std::uint8_t>(y * 2),
                              static_cast<std::uint8_t>(index * 5), 255};
                }
            }
        });
    if (!error.empty()) return {};
    return path;
}

// The promotion tile's video, 320x180 at 30 pictures a second, looping, shown by a game running at 60
// frames a second. Each iteration is one game frame. CPU time per iteration is the main thread's cost
// (taking the due picture and handing it to the texture library); decoder_core_share is the decoder
// thread's CPU time per second of video played, the share of a core it takes at real speed.
void BM_VideoTileFrame320x180At30(benchmark::State& state) {
    FrameLoop::Shutdown();
    const std::filesystem::path path = WriteTileVideo();
    if (path.empty()) {
        state.SkipWithError("the sample video could not be written");
        return;
    }
    Scene* scene = SceneManager::CreateScene("Bench");
    auto* player = scene->CreateGameObject("Tile")->AddComponent<platform::VideoPlayer>();
    player->SetSceneData({.textureName = "bench_tile", .isLooping = true});
    player->SetSource(path);
    player->Prepare();
    if (!player->IsPrepared()) {
        state.SkipWithError("the sample video did not open");
        return;
    }
    player->Play();
    constexpr double kFrame = 1.0 / 60.0;
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    const double threadStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (auto _ : state) FrameLoop::RunFrame(kFrame);
    const double decoderSeconds = (CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart) -
                                  (CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - threadStart);
    const double videoSeconds = static_cast<double>(state.iterations()) * kFrame;
    state.counters["decoder_core_share"] = decoderSeconds / videoSeconds;
    FrameLoop::Shutdown();
    std::filesystem::remove(path);
}
BENCHMARK(BM_VideoTileFrame320x180At30)->Unit(benchmark::kMicrosecond)->Iterations(1800);

}  // namespace
