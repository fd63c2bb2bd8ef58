/*
 * Takes game objects and their components from creation in a scene through activation, scene moves
 * and per-frame hooks to destruction. Refresh compares the state a component should have with the
 * flags recording its past callbacks and makes the calls that are due; enabling also queues its
 * Start and enters it in the lists the Dispatch methods walk. Destroy queues an id, which
 * FlushDestroys later passes to DestroyImmediate. The queues and lists sit in one shared
 * WorldState. Callbacks may re-enter this code, so flags are set before the callback they record
 * and queues hold ids.
 */
#include "engine/runtime/internal/World.h"

#include "engine/runtime/Assert.h"
#include "engine/runtime/CurrentException.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/internal/HookList.h"
#include "engine/runtime/internal/HookSlots.h"
#include "engine/runtime/internal/ObjectTable.h"
#include "engine/runtime/internal/RoutineScheduler.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine::internal {
namespace {

// Same tolerance as the routines' timed waits.
constexpr double kTimeEpsilon = 1e-6;

// Every hook but the trigger has a list: physics calls OnTriggerEnter2D per contact.
constexpr HookMask kListedHooks = HookMask(~HookMask(Hook::OnTriggerEnter2D));

// A work list that grew past this (a large scene built or freed at once) gives its memory back when
// emptied, instead of holding it for the rest of the run.
constexpr size_t kListKeep = 1u << 14;

template <class T>
void Empty(std::vector<T>& list) {
    // For the list of doomed objects this is the deletion itself, as its elements own them.
    list.clear();
    if (list.capacity() > kListKeep) list.shrink_to_fit();
}

struct DelayedDestroy {
    ObjectId id;
    double deadline;  // scaled seconds
};

// A component is shown as its owner's path and its type: path P and type Mover give "P (Mover)".
// Without an owner only the type is left.
std::string NameForLog(const Object* object) {
    if (const auto* gameObject = dynamic_cast<const GameObject*>(object)) return gameObject->Path();
    if (const auto* component = dynamic_cast<const Component*>(object)) {
        std::string type = SimpleTypeName(TypeNameOf(typeid(*component)));
        GameObject* owner = component->GetGameObject();
        return owner != nullptr ? owner->Path() + " (" + type + ")" : type;
    }
    return object->Name();
}

template <int... Hooks>
std::array<HookList, kHookCount> MakeLists(HookSlots& slots, std::integer_sequence<int, Hooks...>) {
    // The pack expands to 0, 1, 2 and so on in order, so the list at position i is the one for
    // hook i.
    return {HookList(Hooks, slots)...};
}

struct WorldState {
    WorldState() { Log::SetContextNamer(&NameForLog); }

    // Must stay declared before `lists`: members are built in declaration order, and each list is
    // constructed with these slots.
    HookSlots slots;
    std::array<HookList, kHookCount> lists = MakeLists(slots, std::make_integer_sequence<int, kHookCount>());
    // Ids instead of pointers, so an object destroyed while queued no longer resolves and is
    // passed over.
    std::vector<ObjectId> starts;
    std::vector<ObjectId> startBatch;
    std::vector<ObjectId> destroys;
    std::vector<ObjectId> destroyBatch;
    std::vector<DelayedDestroy> delayed;
    // While the end-of-frame destroys run, freed objects are kept here and deleted together at the end.
    bool batchReaps = false;
    std::vector<std::unique_ptr<GameObject>> doomed;
    // When set, takes precedence over the active scene for objects created with neither a scene
    // nor a parent.
    Scene* buildScene = nullptr;
};

WorldState& State() {
    // Never destroyed: components may be freed during static destruction.
    static WorldState* state = new WorldState();
    return *state;
}

HookList& ListOf(Hook hook) {
    return State().lists[static_cast<size_t>(HookIndex(hook))];
}

// Hooks are game code: an exception is logged against the component and the frame goes on.
template <class Call>
void Invoke(Component* component, Call&& call) {
    try {
        call(component);
    } catch (...) {
        Log::Exception(DescribeCurrentException(), component);
    }
}

void CollectFresh(GameObject* object, std::vector<GameObject*>& out) {
    if (!object->IsDestroyed()) out.push_back(object);
    // Descends through destroyed objects too, since a callback may have put a new child under one
    // of them. Parents come before their children in `out`.
    for (Transform* child : object->GetTransform()->Children()) CollectFresh(child->GetGameObject(), out);
}

}  // namespace

GameObject* World::CreateObject(std::string name, Scene* scene, Transform* parent) {
    // Called for its effect: the first call builds the state, whose constructor gives the log its
    // way of naming objects.
    State();
    // A parent's scene overrides the argument, so a new child starts in the same scene as its
    // parent.
    if (parent != nullptr) scene = parent->GetGameObject()->GetScene();
    if (scene == nullptr) scene = CreationScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(std::move(name), scene));
    GameObject* object = owned.get();
    // The object's index in its scene's list, which lets moves and destruction find the owning
    // pointer without a search. Whatever shifts that list must renumber it.
    object->_sceneSlot = static_cast<uint32_t>(scene->_objects.size());
    scene->_objects.push_back(std::move(owned));

    auto transform = std::make_unique<Transform>();
    Transform* raw = transform.get();
    // The links are set by hand before the transform joins the list, so it is complete when
    // Refresh below may run its Awake. It is the first component and is its own transform.
    raw->_gameObject = object;
    raw->_transform = raw;
    object->_transform = raw;
    object->_components.push_back(std::move(transform));
    if (parent != nullptr) {
        raw->_parent = parent;
        parent->_children.push_back(raw);
    } else {
        scene->_roots.push_back(object);
    }
    // Comes last, when the object is already owned by its scene and linked to its parent or the
    // roots, because callbacks can run from here.
    Refresh(raw);
    return object;
}

Scene* World::CreationScene() {
    if (State().buildScene != nullptr) return State().buildScene;
    if (Scene* active = SceneManager::ActiveScene()) return active;
    return SceneManager::CreateScene("Untitled");
}

void World::SetBuildScene(Scene* scene) {
    State().buildScene = scene;
}

// The scene must be loaded as well, so components of a scene still being built get no Awake until
// a refresh after it has loaded.
bool World::IsLive(const GameObject* object) {
    return !object->IsDestroyed() && object->_scene != nullptr && object->_scene->_loaded &&
           object->ActiveInHierarchy();
}

void World::Refresh(Component* component) {
    GameObject* object = component->_gameObject;
    bool live = IsLive(object) && !component->IsDestroyed();
    // Awake does not depend on `_enabled`: a disabled component on a live object gets it too. The
    // flag is set first, so a refresh from within Awake does not call it again.
    if (live && !component->_awoken) {
        component->_awoken = true;
        Invoke(component, [](Component* c) { c->Awake(); });
        // Awake may have deactivated, disabled or destroyed things.
        live = IsLive(object) && !component->IsDestroyed();
    }
    bool enable = live && component->_enabled;
    if (enable && !component->_enabledCalled) {
        component->_enabledCalled = true;
        EnterHooks(component);
        // A component switched off and on before its first Start is queued twice; RunStarts passes
        // over the second id because `_started` is set by then.
        if (!component->_started) State().starts.push_back(component->Id());
        Invoke(component, [](Component* c) { c->OnEnable(); });
    } else if (!enable && component->_enabledCalled) {
        Disable(component);
    }
}

void World::RefreshTree(GameObject* object) {
    // Snapshots: the callbacks may add, destroy or re-parent things under this object.
    std::vector<Ref<Component>> components;
    components.reserve(object->_components.size());
    for (const auto& component : object->_components) components.emplace_back(component.get());
    for (const Ref<Component>& ref : components) {
        if (Component* component = ref.Get()) Refresh(component);
    }
    // Routines end when the object stops being live. Switching off a single component goes through
    // Disable, which leaves its routines alone. The loop uses an index because destroying a frame
    // runs destructors that may change the list.
    if (!IsLive(object)) {
        for (size_t i = 0; i < object->_components.size(); ++i) {
            RoutineScheduler::Instance().StopAll(object->_components[i].get());
        }
    }
    // Taken after the component callbacks, so children they added are refreshed as well.
    std::vector<Ref<GameObject>> children;
    for (Transform* child : object->_transform->_children) children.emplace_back(child->GetGameObject());
    for (const Ref<GameObject>& child : children) {
        if (GameObject* alive = child.Get()) RefreshTree(alive);
    }
}

void World::MoveTree(GameObject* object, Scene* scene) {
    Scene* from = object->_scene;
    if (from != scene) {
        // Moving the owning pointer out leaves a null hole, so the other objects keep their slots
        // until Compact rewrites the list. The object itself does not move in memory.
        std::unique_ptr<GameObject>& owned = from->_objects[object->_sceneSlot];
        ENGINE_ASSERT(owned.get() == object);
        object->_sceneSlot = static_cast<uint32_t>(scene->_objects.size());
        scene->_objects.push_back(std::move(owned));
        ++from->_holes;
        // May renumber the objects left behind, children of this one included, so each child's
        // slot is read only when its own turn comes.
        Compact(from);
        object->_scene = scene;
    }
    for (Transform* child : object->_transform->_children) MoveTree(child->GetGameObject(), scene);
}

// Expects an object without a parent, as only the root lists are adjusted. The old list is changed
// while `_scene` still names the old scene, and the refresh comes last because the new scene may
// differ in being loaded.
void World::MoveRoot(GameObject* root, Scene* scene) {
    if (root->_scene == scene) return;
    std::erase(root->_scene->_roots, root);
    MoveTree(root, scene);
    scene->_roots.push_back(root);
    RefreshTree(root);
}

// Takes the component out of the hook lists without calling OnDisable, unlike Disable.
void World::Forget(Component* component) {
    if (!component->_enabledCalled) return;
    component->_enabledCalled = false;
    LeaveHooks(component);
}

// The object keeps working until the queue is flushed; only the pending flag changes now.
// Destroying it twice queues two ids, and the second finds nothing left to destroy. A zero or
// negative delay goes straight to the queue for the next flush.
void World::Destroy(Object* object, float delay) {
    if (object == nullptr || object->IsDestroyed()) return;
    if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead.", object);
        return;
    }
    object->_pendingDestroy = true;
    if (delay > 0.0f) {
        State().delayed.push_back({object->Id(), Time::ElapsedTime() + delay});
    } else {
        State().destroys.push_back(object->Id());
    }
}

// The Transform test has to come before the Component test, because a Transform is a component too
// and would otherwise be taken from its object.
void World::DestroyImmediate(Object* object) {
    if (object == nullptr || object->IsDestroyed()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyTree(gameObject);
    } else if (dynamic_cast<Transform*>(object) != nullptr) {
        Log::Error("A Transform cannot be destroyed on its own; destroy its GameObject instead.", object);
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(component);
    }
}

void World::FlushDestroys() {
    WorldState& state = State();
    if (!state.delayed.empty()) {
        double now = Time::ElapsedTime() + kTimeEpsilon;
        // Moves the due entries to the back and keeps the order within both groups. With a
        // deadline of 12.0 and a clock of 11.9999995, `now` is 12.0000005 and the entry is due.
        auto due = std::stable_partition(state.delayed.begin(), state.delayed.end(),
                                         [&](const DelayedDestroy& entry) { return entry.deadline > now; });
        for (auto it = due; it != state.delayed.end(); ++it) state.destroys.push_back(it->id);
        state.delayed.erase(due, state.delayed.end());
    }
    if (state.destroys.empty()) return;
    state.batchReaps = true;
    // OnDisable and OnDestroy may queue further destroys; they land in the other vector and are
    // handled in the same flush. Game objects stay allocated until the loop ends, so pointers to
    // them held by this flush's callbacks remain valid that long.
    while (!state.destroys.empty()) {
        std::swap(state.destroys, state.destroyBatch);
        for (size_t i = 0; i < state.destroyBatch.size(); ++i)
            DestroyImmediate(ResolveObject(state.destroyBatch[i]));
        state.destroyBatch.clear();
    }
    state.batchReaps = false;
    Empty(state.doomed);
}

void World::RunStarts() {
    WorldState& state = State();
    // Start may create or enable components, whose own Start then runs in the next round of this
    // same call.
    while (!state.starts.empty()) {
        std::swap(state.starts, state.startBatch);
        for (size_t i = 0; i < state.startBatch.size(); ++i) {
            auto* component = static_cast<Component*>(ResolveObject(state.startBatch[i]));
            // A component disabled before its turn is dropped here; Refresh queues it again when
            // it is next enabled, as `_started` is still false.
            if (component == nullptr || component->_started || !component->_enabledCalled) continue;
            component->_started = true;
            Invoke(component, [](Component* c) { c->Start(); });
        }
        Empty(state.startBatch);
    }
    Empty(state.starts);
}

// Components join the hook lists when enabled, before their Start has run, so those not yet
// started are passed over. Update and LateUpdate keep the same rule.
void World::DispatchFixedUpdate() {
    ListOf(Hook::FixedUpdate).Dispatch([](Component* component) {
        if (component->_started) Invoke(component, [](Component* c) { c->FixedUpdate(); });
    });
}

void World::DispatchUpdate() {
    ListOf(Hook::Update).Dispatch([](Component* component) {
        if (component->_started) Invoke(component, [](Component* c) { c->Update(); });
    });
}

void World::DispatchLateUpdate() {
    ListOf(Hook::LateUpdate).Dispatch([](Component* component) {
        if (component->_started) Invoke(component, [](Component* c) { c->LateUpdate(); });
    });
}

// This and the two application hooks below have no `_started` test, so they also reach components
// that are enabled but still waiting for Start.
void World::DispatchApplicationPause(bool paused) {
    ListOf(Hook::OnApplicationPause).Dispatch([paused](Component* component) {
        Invoke(component, [paused](Component* c) { c->OnApplicationPause(paused); });
    });
}

void World::DispatchApplicationFocus(bool focused) {
    ListOf(Hook::OnApplicationFocus).Dispatch([focused](Component* component) {
        Invoke(component, [focused](Component* c) { c->OnApplicationFocus(focused); });
    });
}

void World::DispatchApplicationQuit() {
    ListOf(Hook::OnApplicationQuit).Dispatch([](Component* component) {
        Invoke(component, [](Component* c) { c->OnApplicationQuit(); });
    });
}

size_t World::ListSize(Hook hook) {
    return ListOf(hook).Size();
}

// Drops pending work only. Components still in the hook lists stay there until they are disabled
// or forgotten.
void World::Reset() {
    WorldState& state = State();
    state.starts.clear();
    state.destroys.clear();
    state.delayed.clear();
    state.buildScene = nullptr;
}

// The component takes one entry for all its lists. Enter and leave both derive the lists from
// `_hooks`, so that mask must not change while the component is entered.
void World::EnterHooks(Component* component) {
    const HookMask listed = component->_hooks & kListedHooks;
    if (listed == 0) return;
    WorldState& state = State();
    component->_hookEntry = state.slots.Acquire();
    for (int hook = 0; hook < kHookCount; ++hook) {
        if ((listed & (1u << hook)) != 0) state.lists[hook].Add(component);
    }
}

void World::LeaveHooks(Component* component) {
    // A component whose only hook is the trigger took no entry and has nothing to remove.
    if (component->_hookEntry == HookSlots::kNone) return;
    WorldState& state = State();
    const HookMask listed = component->_hooks & kListedHooks;
    for (int hook = 0; hook < kHookCount; ++hook) {
        if ((listed & (1u << hook)) != 0) state.lists[hook].Remove(component);
    }
    // Given back only after the component has left its lists, because the next component to
    // acquire an entry may receive this one.
    state.slots.Release(component->_hookEntry);
    component->_hookEntry = HookSlots::kNone;
}

// The flag and the lists are settled before the callback, so a refresh made inside OnDisable does
// not call it a second time.
void World::Disable(Component* component) {
    component->_enabledCalled = false;
    LeaveHooks(component);
    Invoke(component, [](Component* c) { c->OnDisable(); });
}

void World::DestroyComponent(Component* component) {
    // Marked first, so references stop resolving before callbacks run and a refresh made from them
    // cannot enable the component again.
    ObjectTable::MarkDestroyed(component);
    if (component->_enabledCalled) Disable(component);
    RoutineScheduler::Instance().StopAll(component);
    // A component that never had Awake gets no OnDestroy either.
    if (component->_awoken) Invoke(component, [](Component* c) { c->OnDestroy(); });
    // The position is looked up only now, because the callbacks above may have changed the list.
    auto& owned = component->_gameObject->_components;
    auto it = std::find_if(owned.begin(), owned.end(),
                           [&](const std::unique_ptr<Component>& entry) { return entry.get() == component; });
    if (it == owned.end()) return;
    // Moved out before the erase, so the destructor runs at the end of the function, when the list
    // is consistent again.
    std::unique_ptr<Component> doomed = std::move(*it);
    owned.erase(it);
}

// Works in phases over the whole tree: mark, disable and stop routines, OnDestroy, detach, free.
// If OnDestroy of R adds D below its child C, the first round takes R and C, the second D, and the
// third finds nothing and ends the loop.
void World::DestroyTree(GameObject* root) {
    // Repeat until nothing new turns up: callbacks may add children to the dying tree.
    std::vector<GameObject*> all;
    for (;;) {
        std::vector<GameObject*> fresh;
        CollectFresh(root, fresh);
        if (fresh.empty()) break;
        for (GameObject* object : fresh) {
            ObjectTable::MarkDestroyed(object);
            for (const auto& component : object->_components) ObjectTable::MarkDestroyed(component.get());
        }
        // Every object of the round is disabled before the first OnDestroy, so the components
        // found in this pass are already out of the hook lists when that callback runs. Indices
        // are used because callbacks may add components.
        for (GameObject* object : fresh) {
            for (size_t i = 0; i < object->_components.size(); ++i) {
                Component* component = object->_components[i].get();
                if (component->_enabledCalled) Disable(component);
                RoutineScheduler::Instance().StopAll(component);
            }
        }
        for (GameObject* object : fresh) {
            for (size_t i = 0; i < object->_components.size(); ++i) {
                Component* component = object->_components[i].get();
                if (component->_awoken) Invoke(component, [](Component* c) { c->OnDestroy(); });
            }
        }
        all.insert(all.end(), fresh.begin(), fresh.end());
    }
    std::vector<Scene*> scenes;
    for (GameObject* object : all) {
        // Set on the whole tree before anything is detached, as Detach reads the flag of the
        // parent. The scenes are gathered without duplicates so that each is compacted once.
        object->_reap = true;
        if (std::find(scenes.begin(), scenes.end(), object->_scene) == scenes.end())
            scenes.push_back(object->_scene);
    }
    for (GameObject* object : all) Detach(object);
    WorldState& state = State();
    for (GameObject* object : all) {
        Scene* scene = object->_scene;
        // No list is compacted inside this loop, so the slot numbers of the remaining objects stay
        // valid while the holes are made.
        state.doomed.push_back(std::move(scene->_objects[object->_sceneSlot]));
        ++scene->_holes;
    }
    for (Scene* scene : scenes) Compact(scene);
    // Freed last, once no scene lists them.
    if (!state.batchReaps) Empty(state.doomed);
}

// A child whose parent is dying too keeps its link, since the parent's child list goes with it.
// For a root with 1,000 children only the root is searched for and removed.
void World::Detach(GameObject* object) {
    Transform* parent = object->_transform->_parent;
    if (parent == nullptr) {
        std::erase(object->_scene->_roots, object);
    } else if (!parent->GetGameObject()->_reap) {
        std::erase(parent->_children, object->_transform);
    }
}

void World::Compact(Scene* scene) {
    // Amortised: the list is rewritten only once holes make up half of it.
    if (scene->_holes * 2 <= scene->_objects.size()) return;
    // With 10 entries, 5 holes are still left alone; the sixth triggers the rewrite to 4 entries.
    // The order is kept, and the slots are renumbered at once because moves and destruction index
    // the list by them.
    std::erase(scene->_objects, nullptr);
    for (size_t i = 0; i < scene->_objects.size(); ++i) scene->_objects[i]->_sceneSlot = static_cast<uint32_t>(i);
    scene->_holes = 0;
}

}  // namespace engine::internal
