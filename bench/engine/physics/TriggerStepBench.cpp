/*
 * Times one fixed physics step in a tall shaft crowded with trigger colliders, with and without
 * many deactivated ones beside it. Shaft's constructor builds the scene and runs it in; RunShaft
 * then alternates Advance, which moves the toys and the claw, with Step, which runs the physics
 * world. The scene and the physics world are shared by the whole process, and Shaft shuts the
 * frame loop down both before building and when destroyed, so two shafts must not overlap.
 */
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/internal/PhysicsWorld.h"
#include "engine/runtime/FrameLoop.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/SceneManager.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr float kBlockSpacing = 3.42f;
constexpr int kToysPerBlock = 10;
constexpr float kHalfWidth = 4.0f;
constexpr float kToySize = 0.8f;
constexpr float kClawSpeed = 12.0f;
constexpr int kHangingBodies = 2;
constexpr int kFallingBodies = 18;

class HitCounter : public Component {
public:
    // Counts entries, not time spent inside: a toy that stays in the claw for many steps adds one.
    void OnTriggerEnter2D(Collider2D*) override { ++hits; }
    int64_t hits = 0;
};

struct Walker {
    Transform* transform;
    float speed;  // units/s, signed
};

// The game's shaft: blocks of walking kinematic trigger toys, a kinematic trigger claw travelling up
// and down through them with two dynamic toys hanging from it, dynamic toys falling down the shaft,
// and solid walls. `inactiveToys` more toys sit in blocks that were active once and are not now.
class Shaft {
public:
    Shaft(int toys, int inactiveToys) {
        FrameLoop::Shutdown();
        SceneManager::CreateScene("Shaft");
        // Whole blocks only, a remainder below ten is dropped: 2000 toys give 200 blocks and a
        // height of 200 * 3.42 = 684. The height must be set before the walls, the claw and the
        // falling toys, which are placed by it.
        int blocks = toys / kToysPerBlock;
        _height = blocks * kBlockSpacing;
        for (int b = 0; b < blocks; ++b) AddBlock(b * kBlockSpacing, true);
        std::vector<GameObject*> parked;
        for (int b = 0; b < inactiveToys / kToysPerBlock; ++b) {
            // Parked blocks are stacked above the shaft, the first at 684 + 3.42 = 687.42, and get
            // no walkers, so Advance never touches them.
            parked.push_back(AddBlock(_height + kBlockSpacing * (b + 1), false));
        }
        AddWall(-kHalfWidth - 1.0f);
        AddWall(kHalfWidth + 1.0f);
        AddClaw();
        for (int i = 0; i < kFallingBodies; ++i) {
            GameObject* body = AddDynamic("Falling" + std::to_string(i), Position(_height));
            body->GetComponent<Rigidbody2D>()->SetDrag(1.0f);
            _falling.push_back(body->GetTransform());
        }
        // One step with everything active, so the parked toys really had bodies and proxies.
        Step();
        for (GameObject* block : parked) block->SetActive(false);
        // Gets the toys falling and the claw moving before anything is measured.
        for (int i = 0; i < 50; ++i) {
            Advance();
            Step();
        }
    }
    ~Shaft() { FrameLoop::Shutdown(); }
    Shaft(const Shaft&) = delete;
    Shaft& operator=(const Shaft&) = delete;

    // Game side of a fixed step: toys walk, the claw travels, fallen toys go back to the top.
    void Advance() {
        float dt = Time::FixedDeltaTime();
        _time += dt;
        for (Walker& walker : _walkers) {
            Vector3 local = walker.transform->LocalPosition();
            local.x += walker.speed * dt;
            float edge = kHalfWidth - kToySize;
            // The sign of the speed is checked too, so a toy past the edge that already heads back
            // is not turned round again and left trembling there. The edge is at 4.0 - 0.8 = 3.2.
            if ((local.x > edge && walker.speed > 0.0f) || (local.x < -edge && walker.speed < 0.0f)) {
                walker.speed = -walker.speed;
            }
            walker.transform->SetLocalPosition(local);
        }
        // Folds the distance travelled into a way down and a way up. With a height of 684, a
        // travel of 100 gives y = 584 on the way down, and 700 gives y = 16 on the way up.
        float travel = std::fmod(_time * kClawSpeed, 2.0f * _height);
        float y = travel < _height ? _height - travel : travel - _height;
        _claw->SetPosition({2.0f * std::sin(_time), y});
        for (Transform* body : _falling) {
            // Goes back to the top at a new random x, which keeps the number of falling toys in
            // the shaft steady however long the benchmark runs.
            if (body->Position().y < -kBlockSpacing) body->SetPosition(Position(_height));
        }
    }

    static void Step() { internal::PhysicsWorld::Instance().Step(Time::FixedDeltaTime()); }
    int64_t ClawHits() const { return _clawHits->hits; }

private:
    Vector2 Position(float y) {
        std::uniform_real_distribution<float> x(-kHalfWidth + 0.5f, kHalfWidth - 0.5f);
        return {x(_random), y};
    }

    // The toys are children of the block, so the constructor can park all ten by deactivating one
    // object.
    GameObject* AddBlock(float y, bool walking) {
        GameObject* block = GameObject::Create("Block");
        block->GetTransform()->SetPosition({0.0f, y});
        std::uniform_real_distribution<float> speed(0.5f, 1.5f);
        for (int i = 0; i < kToysPerBlock; ++i) {
            GameObject* toy = GameObject::Create("Toy", block->GetTransform());
            // Centres of ten equal slots between -3.2 and 3.2: the first toy stands at -2.88, the
            // last at 2.88.
            float x = -kHalfWidth + kToySize + (2.0f * (kHalfWidth - kToySize)) * (i + 0.5f) / kToysPerBlock;
            toy->GetTransform()->SetLocalPosition({x, 0.5f});
            toy->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
            auto* box = toy->AddComponent<BoxCollider2D>();
            box->SetSize({kToySize, kToySize});
            box->SetIsTrigger(true);
            // Neighbours set off in opposite directions. The speed is drawn for parked toys as
            // well, which moves the random sequence on before the falling toys take their places.
            float velocity = speed(_random) * (i % 2 == 0 ? 1.0f : -1.0f);
            if (walking) _walkers.push_back({toy->GetTransform(), velocity});
        }
        return block;
    }

    void AddWall(float x) {
        GameObject* wall = GameObject::Create("Wall");
        wall->GetTransform()->SetPosition({x, 0.5f * _height});
        // Taller than the shaft by four block spacings, so falling toys still have walls beside
        // them at the line below the bottom where Advance takes them back up.
        wall->AddComponent<BoxCollider2D>()->SetSize({1.0f, _height + 4.0f * kBlockSpacing});
    }

    GameObject* AddDynamic(std::string name, Vector2 position) {
        GameObject* body = GameObject::Create(std::move(name));
        body->GetTransform()->SetPosition(position);
        body->AddComponent<Rigidbody2D>();
        body->AddComponent<BoxCollider2D>()->SetSize({kToySize, kToySize});
        return body;
    }

    void AddClaw() {
        GameObject* claw = GameObject::Create("Claw");
        claw->SetTag("Claw");
        claw->GetTransform()->SetPosition({0.0f, _height});
        auto* body = claw->AddComponent<Rigidbody2D>();
        // Kinematic, so neither gravity nor the hanging toys pull it off the path Advance sets.
        body->SetBodyType(RigidbodyType2D::Kinematic);
        auto* box = claw->AddComponent<BoxCollider2D>();
        box->SetSize({1.2f, 1.0f});
        box->SetIsTrigger(true);
        _clawHits = claw->AddComponent<HitCounter>();
        _claw = claw->GetTransform();
        for (int i = 0; i < kHangingBodies; ++i) {
            float x = i == 0 ? -0.6f : 0.6f;
            GameObject* toy = AddDynamic("Caught" + std::to_string(i), {x, _height - 1.5f});
            auto* hinge = toy->AddComponent<HingeJoint2D>();
            // The toy hangs 1.5 below the claw and its anchor is 1.5 above its own centre, so the
            // hinge sits level with the claw's centre, 0.6 to one side.
            hinge->SetAnchor({0.0f, 1.5f});
            hinge->SetConnectedBody(body);
        }
    }

    // The fixed seed gives the same speeds and starting places on each run, which keeps results
    // comparable.
    std::mt19937 _random{7};
    // These pointers are borrowed from the scene and are good only until the frame loop is shut
    // down.
    std::vector<Walker> _walkers;
    std::vector<Transform*> _falling;
    Transform* _claw = nullptr;
    HitCounter* _clawHits = nullptr;
    float _height = 0.0f;
    float _time = 0.0f;
};

// Times the physics step alone; the game's moves between steps are not counted.
void RunShaft(benchmark::State& state, int inactiveToys) {
    Shaft shaft(2000, inactiveToys);
    // Taken after the constructor's own steps, so their hits stay out of the average.
    int64_t hitsBefore = shaft.ClawHits();
    for (auto _ : state) {
        shaft.Advance();
        auto start = std::chrono::steady_clock::now();
        Shaft::Step();
        auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["clawHitsPerStep"] =
        benchmark::Counter(static_cast<double>(shaft.ClawHits() - hitsBefore) / state.iterations());
    // Read while the shaft still stands, as its destructor tears the scene down.
    state.counters["colliders"] = Physics2D::ColliderCount();
    state.counters["box2dBodies"] = Physics2D::SimulatedBodyCount();
    state.counters["watchedPairs"] = Physics2D::TriggerPairCount();
}

void BM_TriggerStep2000Toys(benchmark::State& state) {
    RunShaft(state, 0);
}
// Manual time makes the report use what RunShaft measured; otherwise Advance would be counted too.
BENCHMARK(BM_TriggerStep2000Toys)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same 2000 walking toys plus 1800 parked blocks: the gap to the benchmark above is what
// inactive toys cost a step.
void BM_TriggerStep2000ToysPlus18000Inactive(benchmark::State& state) {
    RunShaft(state, 18000);
}
BENCHMARK(BM_TriggerStep2000ToysPlus18000Inactive)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine
