#include "engine/input/ScriptPlayer.h"

#include "engine/runtime/Application.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/InputQueue.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace engine {
namespace {

// Cuts the last part off `name` ("A/B": "B", leaving "A/") and returns it; empty parts are skipped.
// Empty when no part is left.
std::string_view TakeLastPart(std::string_view& name) {
    const size_t end = name.find_last_not_of('/');
    if (end == std::string_view::npos) {
        name = {};
        return {};
    }
    const size_t slash = name.rfind('/', end);
    const size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::string_view part = name.substr(start, end + 1 - start);
    name = name.substr(0, start);
    return part;
}

// The parts of `name` are the object's name, then right to left its ancestors' in order (not
// necessarily adjacent).
bool Matches(const GameObject* object, std::string_view name) {
    const std::string_view last = TakeLastPart(name);
    if (last.empty() || object->Name() != last) return false;
    const Transform* at = object->GetTransform()->Parent();
    for (std::string_view part = TakeLastPart(name); !part.empty(); part = TakeLastPart(name)) {
        while (at != nullptr && at->GetGameObject()->Name() != part) at = at->Parent();
        if (at == nullptr) return false;
        at = at->Parent();
    }
    return true;
}

bool IsWidget(const GameObject* object) {
    if (object->GetComponent<RectTransform>() == nullptr) return false;
    if (object->GetComponent<Selectable>() != nullptr) return true;
    const auto* graphic = object->GetComponent<Graphic>();
    return graphic != nullptr && graphic->Enabled() && graphic->RaycastTarget();
}

// Where `object` comes in a walk of the loaded scenes, parents before children: its scene's place in
// `scenes`, then the sibling index of each object from its root down to it. None when the walk would
// never reach it (an object on the way is missing from the list it should be in).
std::optional<std::vector<size_t>> WalkOrder(const GameObject* object, const std::vector<Scene*>& scenes) {
    std::vector<size_t> order;
    const Transform* at = object->GetTransform();
    for (const Transform* parent = at->Parent(); parent != nullptr; at = parent, parent = at->Parent()) {
        const std::vector<Transform*>& siblings = parent->Children();
        const auto place = std::ranges::find(siblings, at);
        if (place == siblings.end()) return std::nullopt;
        order.push_back(static_cast<size_t>(place - siblings.begin()));
    }
    const GameObject* root = at->GetGameObject();
    const auto scene = std::ranges::find(scenes, root->GetScene());
    if (scene == scenes.end()) return std::nullopt;
    const std::vector<GameObject*> roots = (*scene)->RootObjects();
    const auto place = std::ranges::find(roots, root);
    if (place == roots.end()) return std::nullopt;
    order.push_back(static_cast<size_t>(place - roots.begin()));
    order.push_back(static_cast<size_t>(scene - scenes.begin()));
    std::ranges::reverse(order);
    return order;
}

bool IsWithin(const GameObject* object, const GameObject* ancestor) {
    return object == ancestor || object->GetTransform()->IsChildOf(ancestor->GetTransform());
}

}  // namespace

void ScriptPlayer::Start() {
    EventSystem::Install();
    _pass = EventSystem::BeforeRouting().Scoped([this] { Step(); });
}

void ScriptPlayer::Step() {
    double now = Time::UnscaledElapsedTime();
    Advance(now);
    for (const ScriptCommand& command : _script.TakeDue(now)) Run(command);
}

GameObject* ScriptPlayer::FindClickTarget(std::string_view name) {
    // A widget carries a RectTransform, so the candidates are the RectTransforms on objects named as
    // the last part, checked in place: a lookup allocates nothing until one matches. Among the matches
    // wins the one a walk of the scenes would meet first.
    std::string_view rest = name;
    const std::vector<RectTransform*>& candidates = RectTransform::Named(TakeLastPart(rest));
    std::vector<Scene*> scenes;
    GameObject* first = nullptr;
    std::vector<size_t> firstOrder;
    for (RectTransform* rect : candidates) {
        GameObject* object = rect->GetGameObject();
        // A destroyed object is passed over but still walked through, so its children can match.
        if (object->IsDestroyed() || !object->ActiveInHierarchy() || !Matches(object, name) ||
            !IsWidget(object))
            continue;
        if (scenes.empty()) scenes = SceneManager::LoadedScenes();
        std::optional<std::vector<size_t>> order = WalkOrder(object, scenes);
        if (!order || (first != nullptr && *order >= firstOrder)) continue;
        first = object;
        firstOrder = std::move(*order);
    }
    return first;
}

Vector2 ScriptPlayer::ToScreen(float x, float y) {
    return Vector2{x, y} * Canvas::DefaultScaleFactor();
}

void ScriptPlayer::Pointer(PointerKind kind, Vector2 position) {
    InputQueue::PushPointer(kind, position);
    _last = position;
}

void ScriptPlayer::Advance(double now) {
    if (!_gesture) return;
    const Gesture& gesture = *_gesture;
    if (now >= gesture.end) {
        EndGesture();
    } else {
        float t = static_cast<float>((now - gesture.start) / (gesture.end - gesture.start));
        if (gesture.from != gesture.to)
            Pointer(PointerKind::Move, Vector2::Lerp(gesture.from, gesture.to, t));
    }
    EventSystem::ProcessQueue();
}

void ScriptPlayer::EndGesture() {
    if (!_gesture) return;
    Gesture gesture = *_gesture;
    _gesture.reset();
    if (gesture.from != gesture.to) Pointer(PointerKind::Move, gesture.to);
    Pointer(PointerKind::Up, gesture.to);
}

void ScriptPlayer::Run(const ScriptCommand& command) {
    Vector2 at = ToScreen(command.x, command.y);
    switch (command.kind) {
        case ScriptCommandKind::Tap:
            // A finger lifted in the frame it touched would never be seen held, so the tap ends in
            // the next input pass.
            EndGesture();
            Pointer(PointerKind::Down, at);
            _gesture = Gesture{at, at, command.time, command.time};
            break;
        case ScriptCommandKind::Press:
            EndGesture();
            Pointer(PointerKind::Down, at);
            break;
        case ScriptCommandKind::Move:
            Pointer(PointerKind::Move, at);
            break;
        case ScriptCommandKind::Release:
            if (_gesture) {
                EndGesture();
            } else {
                Pointer(PointerKind::Up, _last);
            }
            break;
        case ScriptCommandKind::Hold:
        case ScriptCommandKind::Drag: {
            EndGesture();
            Vector2 to = command.kind == ScriptCommandKind::Drag ? ToScreen(command.toX, command.toY) : at;
            Pointer(PointerKind::Down, at);
            _gesture = Gesture{at, to, command.time, command.time + command.duration};
            if (command.duration <= 0.0) EndGesture();
            break;
        }
        case ScriptCommandKind::Click:
            Click(command);
            break;
        case ScriptCommandKind::Pause:
            Application::SetPaused(true);
            return;
        case ScriptCommandKind::Resume:
            Application::SetPaused(false);
            return;
        case ScriptCommandKind::Focus:
            Application::SetFocused(command.on);
            return;
        case ScriptCommandKind::Network:
            if (_onNetwork) {
                _onNetwork(command.on);
            } else {
                Delegate(command, nullptr);
            }
            return;
        case ScriptCommandKind::Screenshot:
            Delegate(command, _onScreenshot);
            return;
        case ScriptCommandKind::Dump:
            Delegate(command, _onDump);
            return;
        case ScriptCommandKind::Quit:
            Application::Quit();
            return;
    }
    EventSystem::ProcessQueue();
}

void ScriptPlayer::Click(const ScriptCommand& command) {
    GameObject* target = FindClickTarget(command.text);
    if (target == nullptr) {
        Log::Warning(
            Log::Format("script line {0}: click {1}: no active widget has that name; the click is skipped",
                        command.line, command.text));
        return;
    }
    EndGesture();
    Vector2 centre = target->GetComponent<RectTransform>()->ScreenRect().Center();
    Graphic* hit = EventSystem::RaycastTop(centre);
    if (hit == nullptr) {
        Log::Warning(
            Log::Format("script line {0}: click {1}: nothing at its centre takes the pointer (is its canvas "
                        "without a GraphicRaycaster?)",
                        command.line, command.text));
    } else if (!IsWithin(hit->GetGameObject(), target)) {
        Log::Warning(Log::Format("script line {0}: click {1}: {2} lies over its centre and takes the click",
                                 command.line, command.text, hit->GetGameObject()->Path()));
    }
    Pointer(PointerKind::Down, centre);
    Pointer(PointerKind::Up, centre);
}

void ScriptPlayer::Delegate(const ScriptCommand& command,
                            const std::function<void(const std::string&)>& handler) {
    if (handler) {
        handler(command.text);
        return;
    }
    Log::Warning(Log::Format("script line {0}: '{1}' has no handler in this run; the command is skipped",
                             command.line, ScriptCommandName(command.kind)));
}

}  // namespace engine
