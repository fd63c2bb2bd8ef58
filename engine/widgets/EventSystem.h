#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Math.h"
#include "engine/widgets/PointerEvent.h"

namespace engine {

class GameObject;
class Graphic;

// Routes pointer events to widgets. Each event goes to the topmost raycast target under the pointer
// (see WidgetDrawList): the handler of each kind is the first object, from the hit graphic up the
// hierarchy, with an active and enabled component implementing it, and every such component on that
// object is told. A click is a press that begins and ends on the same click handler. A press that
// moves DragThreshold() pixels starts a drag of the first drag handler above the hit; if that is not
// the object that took the press, the press is let go (it is told pointer up, and no click follows).
// The pointer is a finger: objects are entered and exited only while it is down, and lifting it
// exits everything it was over.
class EventSystem {
public:
    // Routes the queue once a frame in FramePhase::Input: BeforeRouting, every queued event in order,
    // then AfterRouting. Installing again (after FrameLoop::Shutdown, or between tests) drops any
    // press in progress; subscribers stay.
    static void Install();
    static void Uninstall();

    // Routes every queued event now (the script player does so after each command).
    static void ProcessQueue();
    // Routes one event now.
    static void Process(const PointerEvent& event);

    // The topmost raycast target under `screenPoint` (pixels, top-left origin), or null. Valid until
    // the hierarchy changes.
    static Graphic* RaycastTop(Vector2 screenPoint);
    // True when a raycast target lies under `screenPoint`: a touch there is the widgets'.
    static bool IsPointerOverWidget(Vector2 screenPoint) { return RaycastTop(screenPoint) != nullptr; }

    static bool IsPointerDown();
    // The object holding the current press, or null.
    static GameObject* PressedObject();
    // Screen pixels; default 10.
    static float DragThreshold();
    static void SetDragThreshold(float pixels);

    // Raised at the start of each input pass, before the queue is routed; feeders push events here.
    static Event<>& BeforeRouting();
    // Raised after each routed event, with whether a raycast target was under it when it arrived.
    static Event<const PointerEvent&, bool>& PointerRouted();
    // Raised at the end of each input pass.
    static Event<>& AfterRouting();

private:
    static void RunPass();
};

}  // namespace engine
