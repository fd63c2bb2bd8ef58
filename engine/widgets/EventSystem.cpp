/*
 * Turns raw pointer events into handler calls on widgets. Each frame pass, or a direct call,
 * drains the input queue, raycasts each event's position and hands the hit graphic to the press,
 * move or release step. These steps share one pointer record: a press fills in who takes the
 * press, the click and the drag, moves may hand the press over to a drag, and a release settles
 * all of it and resets the record. Handlers are found by walking up from the hit object, and
 * targets are held through Ref because handlers may destroy objects between steps.
 */
#include "engine/widgets/EventSystem.h"

#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/IBeginDragHandler.h"
#include "engine/widgets/IDragHandler.h"
#include "engine/widgets/IEndDragHandler.h"
#include "engine/widgets/IPointerClickHandler.h"
#include "engine/widgets/IPointerDownHandler.h"
#include "engine/widgets/IPointerEnterHandler.h"
#include "engine/widgets/IPointerExitHandler.h"
#include "engine/widgets/IPointerUpHandler.h"
#include "engine/widgets/InputQueue.h"
#include "engine/widgets/internal/WidgetDrawList.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// What is remembered of the one pointer between events. Release resets it to these defaults, so
// the targets are null whenever no press is held.
struct PointerState {
    bool down = false;
    Vector2 position;
    Vector2 pressPosition;
    Ref<GameObject> press;        // told pointer down (or the click handler, when nothing was)
    Ref<GameObject> clickTarget;  // the click handler under the press
    Ref<GameObject> dragTarget;   // the drag handler under the press
    bool dragging = false;
    std::vector<Ref<GameObject>> hovered;  // the object under the pointer, then its ancestors
};

struct SystemState {
    PointerState pointer;
    // 0 while no frame system is installed.
    SystemId system = 0;
    float dragThreshold = 10.0f;
    Event<> beforeRouting;
    Event<const PointerEvent&, bool> pointerRouted;
    Event<> afterRouting;
};

// Built on first use and never freed, so it can still be used while other statics are destroyed at
// exit.
SystemState& State() {
    static auto* state = new SystemState();
    return *state;
}

// Null at a root object, which is what ends the upward walks.
GameObject* ParentOf(const GameObject* object) {
    const Transform* parent = object->GetTransform()->Parent();
    return parent != nullptr ? parent->GetGameObject() : nullptr;
}

// Disabled or inactive components do not count, so a widget whose only handler is disabled lets
// the event through to its ancestors.
template <class Handler>
bool HasHandler(const GameObject* object) {
    for (const auto& component : object->Components()) {
        if (dynamic_cast<Handler*>(component.get()) != nullptr && component->IsActiveAndEnabled())
            return true;
    }
    return false;
}

// The first object from `from` up that handles `Handler`, or null.
template <class Handler>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* at = from; at != nullptr; at = ParentOf(at)) {
        if (HasHandler<Handler>(at)) return at;
    }
    return nullptr;
}

// Calls `method` on every live component of `object` implementing `Handler`. The list is taken
// first: a handler may add, disable or destroy components.
template <class Handler>
void Execute(GameObject* object, void (Handler::*method)(PointerEventData&), PointerEventData& data) {
    // Callers pass null when no handler was found or its object is gone; nobody is told then.
    if (object == nullptr) return;
    std::vector<Ref<Component>> targets;
    for (const auto& component : object->Components()) {
        // Disabled components are listed too, since their state is checked only when their turn
        // comes.
        if (dynamic_cast<Handler*>(component.get()) != nullptr) targets.emplace_back(component.get());
    }
    for (const Ref<Component>& target : targets) {
        Component* component = target.Get();
        // Checked just before each call, because a handler called earlier in this loop may have
        // destroyed or disabled this one.
        if (component != nullptr && component->IsActiveAndEnabled())
            (dynamic_cast<Handler*>(component)->*method)(data);
    }
}

// A snapshot: later changes to `pointer` do not reach it, so Press and Move update the copied
// fields by hand.
PointerEventData MakeData(const PointerState& pointer, Graphic* hit, Vector2 delta) {
    return {pointer.position,    pointer.pressPosition,    delta,           hit,
            pointer.press.Get(), pointer.dragTarget.Get(), pointer.dragging};
}

GameObject* ObjectOf(Graphic* graphic) {
    return graphic != nullptr ? graphic->GetGameObject() : nullptr;
}

bool Contains(const std::vector<Ref<GameObject>>& chain, const Ref<GameObject>& object) {
    return std::find(chain.begin(), chain.end(), object) != chain.end();
}

// Exits what the pointer left and enters what it came over, each from the deepest object up.
void UpdateHover(PointerState& pointer, GameObject* now, PointerEventData& data) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* at = now; at != nullptr; at = ParentOf(at)) chain.emplace_back(at);
    // The new chain is stored before any handler runs; the old one is kept to work out the
    // differences. Going from icon, button, panel to label, button, panel exits the icon and
    // enters the label, while button and panel hear nothing.
    std::vector<Ref<GameObject>> before = std::exchange(pointer.hovered, chain);
    for (const Ref<GameObject>& old : before) {
        if (!Contains(chain, old))
            Execute<IPointerExitHandler>(old.Get(), &IPointerExitHandler::OnPointerExit, data);
    }
    for (const Ref<GameObject>& entered : chain) {
        if (!Contains(before, entered)) {
            Execute<IPointerEnterHandler>(entered.Get(), &IPointerEnterHandler::OnPointerEnter, data);
        }
    }
}

// One active drag handler that asks for it is enough for the whole object.
bool DragsAtOnce(const GameObject* object) {
    for (const auto& component : object->Components()) {
        auto* handler = dynamic_cast<const IDragHandler*>(component.get());
        if (handler != nullptr && component->IsActiveAndEnabled() && handler->DragsAtOnce()) return true;
    }
    return false;
}

// Ends the press in a fixed order: pointer up, click, end of drag, then the exits. The data is
// taken once at the start, so the exit handlers still see the press and drag objects after the
// record is reset.
void Release(PointerState& pointer, Graphic* hit) {
    PointerEventData data = MakeData(pointer, hit, {});
    if (GameObject* press = pointer.press.Get())
        Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
    GameObject* clickHandler = FindHandler<IPointerClickHandler>(ObjectOf(hit));
    // The handler is looked up again under the release point and must be the one found at the
    // press. The null test keeps a release over nothing from matching a press without a click
    // handler.
    if (clickHandler != nullptr && pointer.clickTarget.Get() == clickHandler) {
        Execute<IPointerClickHandler>(clickHandler, &IPointerClickHandler::OnPointerClick, data);
    }
    if (pointer.dragging) {
        Execute<IEndDragHandler>(pointer.dragTarget.Get(), &IEndDragHandler::OnEndDrag, data);
    }
    // The hovered chain is carried across the reset, or UpdateHover would have nothing to exit.
    // The pointer already counts as up when the exit handlers run.
    std::vector<Ref<GameObject>> hovered = std::move(pointer.hovered);
    pointer = PointerState{};
    pointer.position = data.position;
    pointer.hovered = std::move(hovered);
    UpdateHover(pointer, nullptr, data);
}

void Press(PointerState& pointer, Vector2 position, Graphic* hit) {
    pointer.down = true;
    pointer.position = position;
    pointer.pressPosition = position;
    pointer.dragging = false;
    GameObject* object = ObjectOf(hit);
    // The press and drag targets are not chosen yet, so enter handlers get null for both; they are
    // filled in below, before pointer down is sent.
    PointerEventData data = MakeData(pointer, hit, {});
    UpdateHover(pointer, object, data);
    GameObject* downHandler = FindHandler<IPointerDownHandler>(object);
    pointer.clickTarget = FindHandler<IPointerClickHandler>(object);
    // Without a down handler the click handler holds the press. It is not told pointer down, but
    // it can still be told pointer up.
    pointer.press = downHandler != nullptr ? downHandler : pointer.clickTarget.Get();
    pointer.dragTarget = FindHandler<IDragHandler>(object);
    data.pointerPress = pointer.press.Get();
    data.pointerDrag = pointer.dragTarget.Get();
    Execute<IPointerDownHandler>(downHandler, &IPointerDownHandler::OnPointerDown, data);
}

void Move(PointerState& pointer, Vector2 position, Graphic* hit, float threshold) {
    // Taken before the stored position is overwritten, so it is the step since the last event, not
    // since the press.
    Vector2 delta = position - pointer.position;
    pointer.position = position;
    PointerEventData data = MakeData(pointer, hit, delta);
    UpdateHover(pointer, ObjectOf(hit), data);
    GameObject* drag = pointer.dragTarget.Get();
    // With nothing to drag, a move only updates the hover.
    if (drag == nullptr) return;
    // Measured from where the press began, so small steps add up. With a threshold of 10, a press
    // at (100, 100) starts dragging at (106, 108), which is exactly 10 away.
    if (!pointer.dragging &&
        (DragsAtOnce(drag) || Vector2::Distance(position, pointer.pressPosition) >= threshold)) {
        pointer.dragging = true;
        data.dragging = true;
        // The press is let go when another object takes the drag. Clearing both targets keeps
        // Release from sending a second pointer up or a click. When the same object holds both,
        // they stay, and a release over its click handler still clicks.
        if (GameObject* press = pointer.press.Get(); press != drag) {
            Execute<IPointerUpHandler>(press, &IPointerUpHandler::OnPointerUp, data);
            pointer.press.Reset();
            pointer.clickTarget.Reset();
            data.pointerPress = nullptr;
        }
        Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, data);
    }
    // The move that starts a drag also sends the first OnDrag, right after OnBeginDrag.
    if (pointer.dragging) Execute<IDragHandler>(drag, &IDragHandler::OnDrag, data);
}

}  // namespace

void EventSystem::Install() {
    SystemState& state = State();
    // Removed first, so that installing twice does not run the pass twice a frame.
    if (state.system != 0) FrameLoop::RemoveSystem(state.system);
    state.pointer = PointerState{};
    state.system = FrameLoop::AddSystem(FramePhase::Input, &EventSystem::RunPass);
}

void EventSystem::Uninstall() {
    SystemState& state = State();
    if (state.system != 0) FrameLoop::RemoveSystem(state.system);
    state.system = 0;
    state.pointer = PointerState{};
}

void EventSystem::RunPass() {
    // Subscribers run before the queue is taken, so events they push are routed in this same pass.
    State().beforeRouting.Invoke();
    ProcessQueue();
    State().afterRouting.Invoke();
}

void EventSystem::ProcessQueue() {
    std::vector<PointerEvent> events;
    // The queue is emptied before routing starts; events pushed by handlers meanwhile wait for the
    // next call.
    InputQueue::TakeAll(events);
    for (const PointerEvent& event : events) Process(event);
}

void EventSystem::Process(const PointerEvent& event) {
    SystemState& state = State();
    PointerState& pointer = state.pointer;
    Graphic* hit = RaycastTop(event.position);
    // Kept as a bool before any handler runs, since a handler may destroy the graphic and
    // subscribers are told only afterwards.
    bool overWidget = hit != nullptr;
    switch (event.kind) {
        case PointerKind::Down:
            // A press that never saw its release ends where the pointer was last.
            if (pointer.down) Release(pointer, RaycastTop(pointer.position));
            Press(pointer, event.position, hit);
            break;
        case PointerKind::Move:
            if (pointer.down) {
                Move(pointer, event.position, hit, state.dragThreshold);
            } else {
                // With the finger up only the position is recorded; nothing is entered, exited or
                // dragged.
                pointer.position = event.position;
            }
            break;
        case PointerKind::Up:
            if (pointer.down) {
                // Set before Release, so the handlers are told where the finger lifted.
                pointer.position = event.position;
                Release(pointer, hit);
            }
            break;
    }
    // Raised for ignored events too, such as an Up without a press.
    state.pointerRouted.Invoke(event, overWidget);
}

Graphic* EventSystem::RaycastTop(Vector2 screenPoint) {
    return internal::WidgetDrawList::RaycastTop(screenPoint);
}

bool EventSystem::IsPointerDown() {
    return State().pointer.down;
}

// Also null once a drag on another object has taken over the press.
GameObject* EventSystem::PressedObject() {
    return State().pointer.press.Get();
}

float EventSystem::DragThreshold() {
    return State().dragThreshold;
}

// Read anew for each event, so it also applies to a press already held. At 0 the first move starts
// the drag.
void EventSystem::SetDragThreshold(float pixels) {
    State().dragThreshold = pixels;
}

Event<>& EventSystem::BeforeRouting() {
    return State().beforeRouting;
}

Event<const PointerEvent&, bool>& EventSystem::PointerRouted() {
    return State().pointerRouted;
}

Event<>& EventSystem::AfterRouting() {
    return State().afterRouting;
}

}  // namespace engine
