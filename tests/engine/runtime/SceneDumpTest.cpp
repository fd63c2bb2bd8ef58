/*
 * Plays a small scripted scene twice and compares the text dumps, then parses one of them to check
 * its structure and values. The movers change over time through both Update and a routine, so the
 * comparison covers frame timing, routine waits and delayed destruction as well as the scene tree.
 */
#include "engine/runtime/SceneDump.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

class Mover : public Component {
public:
    explicit Mover(float speed) : _speed(speed) {}
    void Start() override { StartRoutine(Pause()); }
    void Update() override {
        if (!_paused) GetTransform()->Translate({_speed * Time::DeltaTime(), 0.0f});
    }
    void Describe(nlohmann::json& state) const override {
        state["speed"] = _speed;
        state["paused"] = _paused;
    }

private:
    // Moves for 0.25 s, rests for 0.25 s, then moves again while the delayed destroy runs out, at
    // about 0.6 s in all.
    Routine Pause() {
        co_await WaitForSeconds(0.25f);
        _paused = true;
        co_await WaitForSeconds(0.25f);
        _paused = false;
        Object::Destroy(GetGameObject(), 0.1f);
    }
    float _speed;
    bool _paused = false;
};

class SceneDumpTest : public test::EngineFixture {
protected:
    std::string Play() {
        // Clears what the previous play left, so that both runs start from the same state.
        FrameLoop::Shutdown();
        Scene* scene = SceneManager::CreateScene("Arcade");
        GameObject* belt = scene->CreateGameObject("Belt");
        for (int i = 0; i < 3; ++i) {
            GameObject* toy = GameObject::Create("Toy" + std::to_string(i), belt->GetTransform());
            toy->AddComponent<Mover>(1.0f + static_cast<float>(i));
        }
        GameObject::Create("Spare", belt->GetTransform())->SetActive(false);
        RunSeconds(0.6);
        return SceneDump::Text();
    }
};

TEST_F(SceneDumpTest, SameInputsGiveTheSameDump) {
    std::string first = Play();
    std::string second = Play();
    EXPECT_EQ(first, second);

    nlohmann::json dump = nlohmann::json::parse(first);
    const nlohmann::json& objects = dump["scenes"][0]["objects"];
    // The belt, its three toys and the inactive spare, which is dumped as well.
    ASSERT_EQ(objects.size(), 5u);
    EXPECT_EQ(dump["scenes"][0]["name"], "Arcade");
    EXPECT_EQ(objects[1]["path"], "Belt/Toy0");
    EXPECT_EQ(objects[4]["path"], "Belt/Spare");
    EXPECT_EQ(objects[4]["active"], false);
    // 0.25 s moving, 0.25 s paused, then moving again: 0.35 s at speed 2.
    EXPECT_NEAR(objects[2]["position"][0].get<float>(), 0.7f, 0.04f);
    const nlohmann::json& mover = objects[2]["components"][1];
    EXPECT_EQ(mover["type"], "engine::(anonymous namespace)::Mover");
    EXPECT_EQ(mover["state"]["speed"], 2.0f);
    EXPECT_EQ(objects[2]["components"][0]["type"], "engine::Transform");
    EXPECT_TRUE(objects[2]["components"][0]["state"].contains("localPosition"));

    // Takes the run past the toys' 0.1 s destroy delay, which leaves only the belt and the spare.
    RunSeconds(0.1);
    EXPECT_EQ(SceneDump::Build()["scenes"][0]["objects"].size(), 2u);
}

}  // namespace
}  // namespace engine
