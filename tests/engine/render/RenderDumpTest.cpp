/*
 * Builds a small scene with a sprite, an animator, a text, an emitter and a camera, dumps it to
 * JSON and compares the dumped state with what was set. StateOf finds one component's state in the
 * dump by object path and type name.
 */
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine {
namespace {

using RenderDumpTest = test::EngineFixture;

// The state of the component of type `type` on the object at `path`, from a scene dump.
nlohmann::json StateOf(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    // Looks in the first scene alone. The dump is const, so the keys read here must exist; a const
    // lookup does not add missing ones.
    for (const auto& object : dump["scenes"][0]["objects"]) {
        if (object["path"] != path) continue;
        for (const auto& component : object["components"]) {
            // Matches part of the type name, so a name with a prefix such as a namespace is found
            // too. The first match wins.
            if (component["type"].get<std::string>().find(type) != std::string::npos)
                return component["state"];
        }
    }
    // Null JSON when nothing matches. Indexing that result yields null, so the caller's comparison
    // fails instead of throwing.
    return {};
}

TEST_F(RenderDumpTest, DumpsShowWhatTheRenderersHold) {
    auto* sprite = SpawnWith<SpriteRenderer>("Claw", "claw_center");
    sprite->SetSortingLayerName("Front");
    sprite->SetSortingOrder(3);
    sprite->SetFlipX(true);
    auto controller = std::make_shared<AnimatorController>("Claw");
    controller->AddClip(AnimationClip("Idle", 1.0f)).AddState({"Idle", "Idle"});
    sprite->GetGameObject()->AddComponent<Animator>(controller);
    SpawnWith<TextMesh>("Depth", "35m")->SetAnchor(TextAnchor::MiddleCenter);
    // No frame runs before the dump, so no particle has been added or has died and the count is
    // exactly 4.
    SpawnWith<ParticleSystem>("Bubbles")->Emit(4);
    SpawnWith<Camera>("Main Camera")->SetOrthographicSize(7.5f);

    nlohmann::json dump = SceneDump::Build();
    nlohmann::json claw = StateOf(dump, "Claw", "SpriteRenderer");
    EXPECT_EQ(claw["sprite"], "claw_center");
    EXPECT_EQ(claw["sortingLayer"], "Front");
    EXPECT_EQ(claw["sortingOrder"], 3);
    EXPECT_EQ(claw["flipX"], true);
    EXPECT_EQ(StateOf(dump, "Claw", "Animator")["state"], "Idle");
    nlohmann::json depth = StateOf(dump, "Depth", "TextMesh");
    EXPECT_EQ(depth["text"], "35m");
    EXPECT_EQ(depth["anchor"], "middleCenter");
    EXPECT_EQ(StateOf(dump, "Bubbles", "ParticleSystem")["particleCount"], 4);
    // 7.5 has an exact binary form, so it compares equal after being stored as JSON.
    EXPECT_EQ(StateOf(dump, "Main Camera", "Camera")["orthographicSize"], 7.5f);
}

}  // namespace
}  // namespace engine
