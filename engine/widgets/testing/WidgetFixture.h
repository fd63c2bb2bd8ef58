#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/GraphicRaycaster.h"
#include "engine/widgets/InputQueue.h"
#include "engine/widgets/RectTransform.h"

#include <string>
#include <utility>

namespace engine::test {

// A headless engine with a 540 x 960 screen, so one reference pixel is half a screen pixel, and the
// pointer routed by EventSystem. Positions in the helpers are reference pixels from the top left.
class WidgetFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        Canvas::SetSafeAreaInsets({});
        InputQueue::Clear();
        EventSystem::Install();
    }

    void TearDown() override {
        EventSystem::Uninstall();
        InputQueue::Clear();
        Screen::SetSize(540, 960);
        Canvas::SetSafeAreaInsets({});
        EngineFixture::TearDown();
    }

    // A root canvas; it takes pointer input unless `raycaster` is false.
    Canvas* MakeCanvas(std::string name, int sortingOrder = 0, bool raycaster = true) {
        GameObject* object = Spawn(std::move(name));
        auto* canvas = object->AddComponent<Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        if (raycaster) object->AddComponent<GraphicRaycaster>();
        return canvas;
    }

    // An object under `parent` whose rect covers `area` of the parent's rect (reference pixels from
    // the parent's top-left corner).
    GameObject* MakeWidget(std::string name, Component* parent, Rect area) {
        GameObject* object = Spawn(std::move(name), parent->GetTransform());
        RectTransform* rect = RectTransform::Ensure(object);
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetPivot({0.0f, 1.0f});
        rect->SetAnchoredPosition({area.x, -area.y});
        rect->SetSizeDelta({area.width, area.height});
        return object;
    }

    template <class T>
    T* MakeWith(std::string name, Component* parent, Rect area) {
        return MakeWidget(std::move(name), parent, area)->AddComponent<T>();
    }

    static Vector2 ToScreen(Vector2 reference) { return reference * 0.5f; }
    static void Push(PointerKind kind, Vector2 reference) {
        InputQueue::PushPointer(kind, ToScreen(reference));
    }
    // Down and up at `reference` within one frame.
    void Tap(Vector2 reference) {
        Push(PointerKind::Down, reference);
        Push(PointerKind::Up, reference);
        RunFrames(1);
    }
    void Press(Vector2 reference) {
        Push(PointerKind::Down, reference);
        RunFrames(1);
    }
    void MoveTo(Vector2 reference) {
        Push(PointerKind::Move, reference);
        RunFrames(1);
    }
    void Release(Vector2 reference) {
        Push(PointerKind::Up, reference);
        RunFrames(1);
    }
};

}  // namespace engine::test
