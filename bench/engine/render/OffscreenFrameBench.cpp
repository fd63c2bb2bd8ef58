/*
 * Times the rendering of a 540 by 960 frame with the offscreen SDL renderer, once with the scene
 * at rest and once with a fifth of its toys spinning. Both benchmarks go through RunFrames, which
 * sets up the screen size, the main atlas and the widget pass, builds the scene, draws one untimed
 * frame and then measures. Sprites and images find their pictures by name, so the names packed
 * into the atlas and those used in the scene must agree. The setup is shared by the whole process,
 * so each run takes it down again at its end.
 */
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WidgetRenderPass.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Text.h"
#include "engine/widgets/UIImage.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
namespace {

// An atlas of soft-edged pictures like the game's: discs, rounded tiles and a sliced panel.
std::shared_ptr<SpriteAtlas> BenchAtlas() {
    std::vector<SpriteSource> sources;
    for (int i = 0; i < 8; ++i) {
        int size = 64 + 16 * i;
        Image image(size, size);
        Painter painter(image);
        auto half = static_cast<float>(size) * 0.5f;
        Color color = Color::FromBytes(40 + 25 * i, 200 - 20 * i, 120);
        if (i % 2 == 0) {
            // The radius stops two pixels short of the edge, leaving room for the soft rim: at i =
            // 2 the picture is 96 wide and the disc spans 2 to 94. The rounded tiles keep the same
            // margin.
            painter.Fill(Shape::Circle({half, half}, half - 2.0f), color);
        } else {
            painter.Fill(
                Shape::RoundRect({2, 2, static_cast<float>(size) - 4, static_cast<float>(size) - 4}, 12),
                color);
        }
        sources.push_back({"piece" + std::to_string(i), std::move(image), {0.5f, 0.5f}, 100.0f, {}});
    }
    Image panel(96, 96);
    Painter(panel).Fill(Shape::RoundRect({0, 0, 96, 96}, 24), Color::White());
    // The 32-pixel borders are wider than the corner radius of 24, so the curves stay inside the
    // corner slices and the middle 32 by 32 pixels are plain.
    sources.push_back({"panel", std::move(panel), {0.5f, 0.5f}, 100.0f, {32, 32, 32, 32}});
    auto atlas = std::make_shared<SpriteAtlas>();
    atlas->Pack(std::move(sources));
    return atlas;
}

// Anchors and pivot both sit at the parent's top left corner, so `area` is measured from there
// with y growing downwards. Anchored positions grow upwards, hence the negated y: an area at y =
// 210 is placed at -210.
GameObject* Widget(Transform* parent, Rect area) {
    GameObject* object = GameObject::Create("Widget", parent);
    RectTransform* rect = RectTransform::Ensure(object);
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({area.x, -area.y});
    rect->SetSizeDelta({area.width, area.height});
    return object;
}

// The shaft with its toys (300 sprites, a fifth of them turned) under a main screen of 50 widgets:
// panels, icons, a radial timer and labels. Returns the turned toys.
std::vector<Transform*> BuildScene() {
    std::vector<Transform*> turned;
    SceneManager::CreateScene("Bench");
    // The fixed seed gives the same layout on every call, so repeated runs draw comparable frames.
    Random::Stream random(7);
    GameObject* cameraObject = GameObject::Create("Main Camera");
    cameraObject->SetTag(Camera::kMainCameraTag);
    cameraObject->GetTransform()->SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>()->SetOrthographicSize(4.8f);
    for (int i = 0; i < 300; ++i) {
        auto* sprite =
            GameObject::Create("Toy")->AddComponent<SpriteRenderer>("piece" + std::to_string(i % 8));
        sprite->SetSortingOrder(i % 5);
        Transform* transform = sprite->GetTransform();
        // The ranges match the camera's view: a half height of 4.8 at 540 by 960 gives a half
        // width of 4.8 * 540 / 960 = 2.7.
        transform->SetPosition({random.Range(-2.7f, 2.7f), random.Range(-4.8f, 4.8f), 0.0f});
        // The same test on i gives sorting order 0, so the 60 turned toys share the lowest order.
        // As 5 and 8 have no common factor, they still use all eight pieces.
        if (i % 5 == 0) {
            transform->SetRotation(random.Range(0.0f, 360.0f));
            turned.push_back(transform);
        }
    }
    GameObject* canvasObject = GameObject::Create("MainUI");
    canvasObject->AddComponent<Canvas>();
    Transform* canvas = canvasObject->GetTransform();
    for (int i = 0; i < 50; ++i) {
        // Five columns by ten rows: widget 12 lands in column 2, row 2, at (435, 400), and the
        // last one ends at (1045, 1880).
        float x = static_cast<float>(i % 5) * 210.0f + 15.0f;
        float y = static_cast<float>(i / 5) * 190.0f + 20.0f;
        GameObject* widget = Widget(canvas, {x, y, 190, 150});
        if (i % 5 == 0) {
            auto* text = widget->AddComponent<Text>();
            text->SetText("<color=#FFD000>" + std::to_string(1000 + i * 37) + "</color> coins");
            text->SetFontSize(40);
        } else {
            auto* image = widget->AddComponent<UIImage>();
            image->SetSprite(i % 5 == 1 ? "panel" : "piece" + std::to_string(i % 8));
            if (i % 5 == 1) image->SetType(ImageType::Sliced);
            // Widget 12 is in column 2, so it shows a plain piece (12 % 8 = 4) and not the sliced
            // panel.
            if (i == 12) {
                image->SetType(ImageType::Filled);
                image->SetFillAmount(0.6f);
            }
        }
    }
    return turned;
}

// One offscreen frame of the scene, the turned toys turning by `degreesPerFrame` (0: a still scene).
void RunFrames(benchmark::State& state, float degreesPerFrame) {
    Screen::SetSize(540, 960);
    SpriteAtlas::SetMain(BenchAtlas());
    WidgetRenderPass::Install();
    std::vector<Transform*> turned = BuildScene();
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(540, 960);
    renderer->RenderFrame();  // uploads the atlas and fills the caches
    for (auto _ : state) {
        // The still benchmark also makes these calls, with an unchanged angle, so both loops
        // differ only in what the new angles cost.
        for (Transform* toy : turned) toy->SetRotation(toy->Rotation() + degreesPerFrame);
        renderer->RenderFrame();
        benchmark::ClobberMemory();
    }
    // Reset by hand, or the renderer would live until the function returns, after the widget pass
    // and the atlas are gone.
    renderer.reset();
    WidgetRenderPass::Uninstall();
    FrameLoop::Shutdown();
    SpriteAtlas::SetMain(nullptr);
}

void BM_OffscreenFrame(benchmark::State& state) {
    RunFrames(state, 0.0f);
}
BENCHMARK(BM_OffscreenFrame)->Unit(benchmark::kMillisecond);

// The same with 60 toys spinning (every one at a new angle each frame, so none is drawn from the cache).
void BM_OffscreenFrameSpinning(benchmark::State& state) {
    // Seven degrees a frame brings a toy back to the same angle only after 360 frames, or seven
    // full turns.
    RunFrames(state, 7.0f);
}
BENCHMARK(BM_OffscreenFrameSpinning)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine
