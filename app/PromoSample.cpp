// zentrik-promo-sample: writes a sample promotion folder (the document and two short videos encoded by
// our own writer) and serves it on loopback, so the main screen's promotion tile can be tried.
#include "platform/VideoEncoder.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using nlohmann::json;

// The id names all that is made for a game: the video file, its entry in the pattern, the click
// path and the end of the store link. It goes into the URLs unescaped, so keep it to letters and
// digits.
struct SampleGame {
    const char* id;
    const char* name;
    engine::Pixel sky;
    engine::Pixel ball;
};

constexpr SampleGame kGames[] = {
    {"ropeflick", "Rope Flick", {40, 90, 190, 255}, {255, 210, 63, 255}},
    {"frostdash", "Frost Dash", {20, 140, 150, 255}, {240, 250, 255, 255}},
};
constexpr int kFrames = 90;  // 3 s at 30 pictures a second, played in a loop

// A ball bouncing over a sky that darkens towards its floor.
void DrawSample(const SampleGame& game, int index, engine::Image& picture) {
    // One full turn over the loop: picture 90 would have the phase of picture 0, so the video
    // repeats without a jump.
    const double phase = index * 2.0 * 3.14159265 / kFrames;
    const int ballX = static_cast<int>(picture.Width() * (0.5 + 0.35 * std::sin(phase)));
    // The absolute sine of twice the phase gives four bounces a loop. The centre moves between 0.8
    // of the height at the floor and 0.25 at the top, so with a radius of an eighth the ball stays
    // between 0.125 and 0.925.
    const int ballY = static_cast<int>(picture.Height() * (0.8 - 0.55 * std::fabs(std::sin(phase * 2.0))));
    const int radius = picture.Height() / 8;
    for (int y = 0; y < picture.Height(); ++y) {
        engine::Pixel* row = picture.Row(y);
        // Falls from 1.0 in the top row to just over 0.5 in the bottom one: halfway down, a blue
        // of 190 becomes 142.
        const double shade = 1.0 - 0.5 * y / picture.Height();
        for (int x = 0; x < picture.Width(); ++x) {
            const int dx = x - ballX;
            const int dy = y - ballY;
            if (dx * dx + dy * dy <= radius * radius) {
                row[x] = game.ball;
            } else {
                row[x] = {static_cast<std::uint8_t>(game.sky.r * shade),
                          static_cast<std::uint8_t>(game.sky.g * shade),
                          static_cast<std::uint8_t>(game.sky.b * shade), 255};
            }
        }
    }
}

// Encodes the videos first and writes the two JSON files last, so a failed encoding returns false
// before either is written. `base` is baked into the addresses, so the files fit only the port
// they were written for.
bool WriteFolder(const std::filesystem::path& folder, const std::string& base) {
    std::filesystem::create_directories(folder);
    std::string pattern;
    json items = json::array();
    for (const SampleGame& game : kGames) {
        const std::string file = std::string(game.id) + ".mp4";
        const std::string error = platform::WriteVideo(
            folder / file, {}, kFrames,
            [&game](int index, engine::Image& picture) { DrawSample(game, index, picture); });
        if (!error.empty()) {
            std::fprintf(stderr, "zentrik-promo-sample: %s: %s\n", file.c_str(), error.c_str());
            return false;
        }
        if (!pattern.empty()) pattern += ';';
        pattern += game.id;
        items.push_back({{"Id", game.id},
                         {"Version", 1},
                         {"Name", game.name},
                         {"VideoURL", base + "/" + file},
                         {"AndroidURL",
                          std::string("https://play.google.com/store/apps/details?id=com.orvex.") + game.id},
                         {"AppleURL", ""},
                         {"AndroidTenjinURL", base + "/click/" + game.id},
                         {"AppleTenjinURL", ""}});
    }
    // Not plain JSON as a whole: the ids joined by semicolons, an @, then the document, so it
    // begins ropeflick;frostdash@. The temporary stream closes at the end of the statement, before
    // serving starts.
    std::ofstream(folder / "config.json") << pattern << "@" << json{{"Items", items}}.dump(2) << "\n";
    const json remote = {{"PromoEnabled", "1"},
                         {"PromoPattern", "default"},
                         {"ConfigPromoURL", base + "/config.json"},
                         {"PromoChangeTimer", "10"}};
    std::ofstream(folder / "remote.json") << remote.dump(2) << "\n";
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: zentrik-promo-sample FOLDER [PORT]\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    // atoi gives 0 for text that is no number, which the range check turns down. The default port
    // passes that check, so argv[2] is printed only when it was given.
    const int port = argc == 3 ? std::atoi(argv[2]) : 8765;
    if (port <= 0 || port > 65535) {
        std::fprintf(stderr, "zentrik-promo-sample: bad port %s\n", argv[2]);
        return 2;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    if (!WriteFolder(folder, base)) return 1;

    httplib::Server server;
    server.set_mount_point("/", folder.string());
    // The attribution pings: answered and shown, as the tracker would count them.
    server.Get(R"(/click/(.+))", [](const httplib::Request& request, httplib::Response& response) {
        std::printf("attribution ping: %s?redirect=%s\n", request.path.c_str(),
                    request.get_param_value("redirect").c_str());
        std::fflush(stdout);
        response.set_content("ok", "text/plain");
    });
    std::printf(
        "Serving %s at %s (Ctrl-C stops). Play with:\n  zentrik --remote-config %s\n"
        "The values activate at the next start, so start twice (or once with the folder's remote.json as\n"
        "data folder's remote_config.json).\n",
        folder.c_str(), base.c_str(), (folder / "remote.json").c_str());
    // listen blocks while the server runs, so without a flush the text could sit in the buffer
    // when stdout is a pipe or a file.
    std::fflush(stdout);
    return server.listen("127.0.0.1", port) ? 0 : 1;
}
