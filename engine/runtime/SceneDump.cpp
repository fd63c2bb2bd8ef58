/*
 * Walks loaded scenes, their objects and their components, and nests the results into one JSON
 * tree. It reads live state at the moment of the call, so scenes still held back by an
 * asynchronous load do not appear.
 */
#include "engine/runtime/SceneDump.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Transform.h"

namespace engine {
namespace {

nlohmann::json DumpComponent(const Component& component) {
    // Starts as an object, so a component that adds nothing shows {} instead of null.
    nlohmann::json state = nlohmann::json::object();
    component.Describe(state);
    return {{"type", TypeNameOf(typeid(component))},
            {"enabled", component.Enabled()},
            {"state", std::move(state)}};
}

nlohmann::json DumpObject(const GameObject& object) {
    Vector3 position = object.GetTransform()->Position();
    nlohmann::json components = nlohmann::json::array();
    for (const auto& component : object.Components()) components.push_back(DumpComponent(*component));
    // nlohmann::json sorts object keys, so "active" is written before "path" whatever the order
    // here.
    return {{"path", object.Path()},
            {"active", object.ActiveSelf()},
            {"activeInHierarchy", object.ActiveInHierarchy()},
            {"position", {position.x, position.y, position.z}},
            {"components", std::move(components)}};
}

}  // namespace

nlohmann::json SceneDump::Build() {
    nlohmann::json scenes = nlohmann::json::array();
    for (Scene* scene : SceneManager::LoadedScenes()) {
        nlohmann::json objects = nlohmann::json::array();
        for (GameObject* object : scene->AllObjects()) objects.push_back(DumpObject(*object));
        scenes.push_back({{"name", scene->Name()}, {"objects", std::move(objects)}});
    }
    return {{"scenes", std::move(scenes)}};
}

std::string SceneDump::Text(int indent) {
    // A negative indent puts everything on one line.
    return Build().dump(indent);
}

}  // namespace engine
