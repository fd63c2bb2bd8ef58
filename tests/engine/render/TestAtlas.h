#pragma once

#include "engine/render/SpriteAtlas.h"

#include <memory>

namespace engine::test {

// A plain atlas for drawing tests: "white" (100 x 100 px, 100 px per unit), "red" and "green"
// squares of 50 px at 50 px per unit (one unit across), "arrow" (100 x 50, left half red, right half
// blue, pivot at its left edge) and "panel" (60 x 60, a 10 px black border around white, sliced).
inline std::shared_ptr<SpriteAtlas> MakeTestAtlas() {
    auto solid = [](int width, int height, Pixel pixel) {
        Image image(width, height);
        image.Fill(pixel);
        return image;
    };
    Image arrow = solid(100, 50, {255, 0, 0, 255});
    for (int y = 0; y < 50; ++y) {
        for (int x = 50; x < 100; ++x) arrow.At(x, y) = {0, 0, 255, 255};
    }
    Image panel = solid(60, 60, {0, 0, 0, 255});
    for (int y = 10; y < 50; ++y) {
        for (int x = 10; x < 50; ++x) panel.At(x, y) = {255, 255, 255, 255};
    }
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Pack({
        {"white", solid(100, 100, {255, 255, 255, 255}), {0.5f, 0.5f}, 100.0f, {}},
        {"red", solid(50, 50, {255, 0, 0, 255}), {0.5f, 0.5f}, 50.0f, {}},
        {"green", solid(50, 50, {0, 255, 0, 255}), {0.5f, 0.5f}, 50.0f, {}},
        {"arrow", std::move(arrow), {0.0f, 0.5f}, 100.0f, {}},
        {"panel", std::move(panel), {0.5f, 0.5f}, 100.0f, {10, 10, 10, 10}},
    });
    return atlas;
}

}  // namespace engine::test
