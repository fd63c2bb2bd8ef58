#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/UIImage.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace engine;

RectTransform* Place(GameObject* object, Rect area) {
    RectTransform* rect = RectTransform::Ensure(object);
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetAnchoredPosition({area.x, -area.y});
    rect->SetSizeDelta({area.width, area.height});
    return rect;
}

// A full-screen button at the bottom with 499 widgets above it: 50 panel images (600 wide), each with
// up to 9 tiles of 50 x 50 reference pixels, none over the pointer, so the raycast
// tests every one before it reaches the button. Each iteration routes one move of the pressed pointer.
void BM_PointerEventThrough500Widgets(benchmark::State& state) {
    FrameLoop::Shutdown();
    Screen::SetSize(540, 960);
    Scene* scene = SceneManager::CreateScene("Bench");
    GameObject* root = scene->CreateGameObject("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    GameObject* back = GameObject::Create("Back", root->GetTransform());
    Place(back, {0, 0, 1080, 1920});
    back->AddComponent<UIImage>();
    back->AddComponent<Button>();
    int widgets = 1;
    for (int panel = 0; widgets < 500; ++panel) {
        GameObject* group = GameObject::Create("Panel" + std::to_string(panel), root->GetTransform());
        Place(group, {0, 60.0f * static_cast<float>(panel), 600, 55});
        group->AddComponent<UIImage>()->SetRaycastTarget(panel % 2 == 0);
        ++widgets;
        for (int tile = 0; tile < 9 && widgets < 500; ++tile, ++widgets) {
            GameObject* item = GameObject::Create("Tile", group->GetTransform());
            Place(item, {60.0f * static_cast<float>(tile), 0, 50, 50});
            item->AddComponent<UIImage>();
        }
    }
    EventSystem::Install();
    const Vector2 pointer{900 * 0.5f, 1900 * 0.5f};  // bottom-right: under the button only
    EventSystem::Process({PointerKind::Down, pointer});
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        EventSystem::Process({PointerKind::Move, {pointer.x, pointer.y + (flip ? 1.0f : 0.0f)}});
    }
    if (EventSystem::PressedObject() != back) state.SkipWithError("the press did not reach the button");
    state.SetItemsProcessed(state.iterations());
    EventSystem::Uninstall();
    FrameLoop::Shutdown();
}
BENCHMARK(BM_PointerEventThrough500Widgets);

}  // namespace
