/*
 * Builds the sky backdrop from the layout's "sky" section: a background sprite and an actor
 * sprite, the sun or the moon, under one root. The list of day phases is read first, and its first
 * entry decides how both sprites start. Two controllers on the root then share those sprites, one
 * receiving the phases and the other the tint colours, and the root is activated once both have
 * their data.
 */
#include "content/scene/SkyBuilder.h"

#include "content/art/SpriteNames.h"
#include "content/scene/SpritePiece.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Scene.h"
#include "engine/runtime/Transform.h"
#include "game/core/DailySunController.h"
#include "game/core/DayBackgroundController.h"

#include <vector>

namespace content {

namespace {

// Behind the shaft's walls and backs (orders 0-3).
constexpr int kSkyOrder = -20;
// One above the sky, so the sun or moon is drawn in front of it yet still behind the shaft.
constexpr int kActorOrder = -19;

// A list that doesn't hold exactly three numbers gives the zero vector as a whole: [1, 2] becomes
// (0, 0, 0), not (1, 2, 0).
engine::Vector3 RequireVector3(const nlohmann::json& object, std::string_view key) {
    const std::vector<float> xyz = Require<std::vector<float>>(object, key);
    if (xyz.size() != 3) return {};
    return {xyz[0], xyz[1], xyz[2]};
}

}  // namespace

Orvex::DayBackgroundController* BuildSky(engine::Scene& scene, const SceneAssets& assets) {
    const nlohmann::json layout = assets.Layout().value("sky", nlohmann::json::object());
    std::vector<Orvex::DayData> phases;
    for (const nlohmann::json& phase : layout.value("phases", nlohmann::json::array())) {
        phases.push_back({.Background = Require<std::string>(phase, "sprite"),
                          .IsSun = Require<bool>(phase, "isSun"),
                          .ActorPosition = RequireVector3(phase, "actor")});
    }
    engine::GameObject* root = scene.CreateGameObject("DayBackgroundController");
    // With no phases the background sprite name is empty, and the actor below starts as the sun at
    // the origin. These reads of `phases` must stay above the move that hands the list to the
    // controller.
    const std::string first = phases.empty() ? std::string() : phases.front().Background;
    engine::SpriteRenderer* sky =
        SpritePiece("Background", root->GetTransform(), first, RequireVector3(layout, "position"), kSkyOrder);
    const engine::Vector2 scale = RequireVector2(layout, "scale");
    sky->GetTransform()->SetLocalScale({scale.x, scale.y, 1.0f});
    const bool sunFirst = phases.empty() || phases.front().IsSun;
    engine::SpriteRenderer* actor =
        SpritePiece("Actor", root->GetTransform(), sunFirst ? sprites::kSun : sprites::kMoon,
                    phases.empty() ? engine::Vector3{} : phases.front().ActorPosition, kActorOrder);
    const float actorScale = Require<float>(layout, "actorScale");
    actor->GetTransform()->SetLocalScale({actorScale, actorScale, 1.0f});

    // Held inactive so that both controllers have their scene data before the root becomes active.
    root->SetActive(false);
    auto* backdrop = root->AddComponent<Orvex::DayBackgroundController>();
    backdrop->SetSceneData({.sun = std::string(sprites::kSun),
                            .moon = std::string(sprites::kMoon),
                            .background = sky,
                            .actor = actor,
                            .data = std::move(phases)});
    // Works on the same two sprites as the backdrop controller: the actor's transform is its
    // centre and the background is its sky.
    root->AddComponent<Zentrik::DailySunController>()->SetSceneData(
        {.center = actor->GetTransform(),
         .debugSeconds = Require<int>(layout, "debugSeconds"),
         .white = assets.Colour("skyWhite"),
         .night = assets.Colour("skyNight"),
         .sky = sky});
    root->SetActive(true);
    return backdrop;
}

}  // namespace content
