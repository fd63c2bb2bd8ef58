/*
 * Checks which trigger-enter reports colliders receive when boxes overlap, across body kinds, ways
 * of hiding a collider, and callbacks that change the scene. Each test spawns boxes through the
 * physics fixture, lets simulated time run, and reads the names recorded for an object with Hits.
 * Those lists are not cleared during a test, so later checks expect the earlier names as well.
 * Tests that move a box onto another first run briefly with the two apart, so the overlap starts
 * in a simulation that is already running.
 */
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

#include <gmock/gmock.h>

namespace engine {
namespace {

using test::Carrier;
using test::CarrierName;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

struct PairCase {
    Carrier a;
    bool aTrigger;
    Carrier b;
    bool bTrigger;
};

// Crosses four carriers for A with four for B and three flag pairs, giving 4 x 4 x 3 = 48 cases.
// The pair with neither side a trigger is left out, because the parameterized test expects a
// report on both sides and solid pairs give none.
std::vector<PairCase> EveryTriggerPair() {
    const Carrier carriers[] = {Carrier::None, Carrier::Static, Carrier::Kinematic, Carrier::Dynamic};
    const bool triggers[][2] = {{true, false}, {false, true}, {true, true}};
    std::vector<PairCase> cases;
    for (Carrier a : carriers) {
        for (Carrier b : carriers) {
            for (const auto& trigger : triggers) cases.push_back({a, trigger[0], b, trigger[1]});
        }
    }
    return cases;
}

// Both carriers and both flags go into the name, because googletest needs unique parameter names
// and two cases can differ in just one of the four.
std::string CaseName(const ::testing::TestParamInfo<PairCase>& info) {
    const PairCase& c = info.param;
    return std::string(CarrierName(c.a)) + (c.aTrigger ? "Trigger" : "Solid") + "With" + CarrierName(c.b) +
           (c.bTrigger ? "Trigger" : "Solid");
}

class TriggerPairTest : public test::PhysicsFixture, public ::testing::WithParamInterface<PairCase> {};

// B is moved onto A by its transform, stays, leaves and comes back: one report per side per entry.
TEST_P(TriggerPairTest, ReportsOncePerOverlapToBothSides) {
    const PairCase& c = GetParam();
    GameObject* a = MakeBox("A", c.a, c.aTrigger, {0.0f, 0.0f});
    GameObject* b = MakeBox("B", c.b, c.bTrigger, {3.0f, 0.0f});
    RunSeconds(0.1);
    EXPECT_THAT(Hits(a), IsEmpty());

    // ElementsAre fails on a second entry, so the 0.3 s spent inside show that a lasting overlap
    // is not reported again.
    MoveTo(b, {0.5f, 0.25f});
    RunSeconds(0.3);
    EXPECT_THAT(Hits(a), ElementsAre("B"));
    EXPECT_THAT(Hits(b), ElementsAre("A"));

    // The 0.1 s apart lets the simulation see the pair separated. Going straight from one
    // overlapping position to the other would give no exit, and so no second entry to report.
    MoveTo(b, {3.0f, 0.0f});
    RunSeconds(0.1);
    MoveTo(b, {-0.5f, 0.0f});
    RunSeconds(0.1);
    EXPECT_THAT(Hits(a), ElementsAre("B", "B"));
    EXPECT_THAT(Hits(b), ElementsAre("A", "A"));
}

INSTANTIATE_TEST_SUITE_P(EveryBodyType, TriggerPairTest, ::testing::ValuesIn(EveryTriggerPair()), CaseName);

class TriggerTest : public test::PhysicsFixture {};

// B's offset of 0.5 is one at which the pair test does get reports, so the silence here comes from
// both boxes being solid.
TEST_F(TriggerTest, SolidPairsReportNothing) {
    GameObject* a = MakeBox("A", Carrier::Kinematic, false, {0.0f, 0.0f});
    GameObject* b = MakeBox("B", Carrier::Kinematic, false, {0.5f, 0.0f});
    GameObject* c = MakeBox("C", Carrier::None, false, {0.0f, 0.5f});
    RunSeconds(0.2);
    EXPECT_THAT(Hits(a), IsEmpty());
    EXPECT_THAT(Hits(b), IsEmpty());
    EXPECT_THAT(Hits(c), IsEmpty());
}

// A kinematic trigger moving by velocity through a row of resting triggers meets each once.
TEST_F(TriggerTest, MovingTriggerMeetsEachToyOnce) {
    GameObject* claw = MakeBox("Claw", Carrier::Kinematic, true, {-3.0f, 0.0f});
    std::vector<GameObject*> toys;
    for (int i = 0; i < 3; ++i)
        toys.push_back(MakeBox("Toy" + std::to_string(i), Carrier::Kinematic, true, {2.0f * i, 0.0f}));
    // At 5 units per second for 2 s the claw travels from x = -3 to about 7, past the toys at 0, 2
    // and 4. The final check asks only for more than 6, which leaves room for step rounding.
    // ElementsAre also fixes the order, which is the order of the toys along x.
    claw->GetComponent<Rigidbody2D>()->SetVelocity({5.0f, 0.0f});
    RunSeconds(2.0);
    EXPECT_THAT(Hits(claw), ElementsAre("Toy0", "Toy1", "Toy2"));
    for (GameObject* toy : toys) EXPECT_THAT(Hits(toy), ElementsAre("Claw"));
    EXPECT_GT(claw->GetTransform()->Position().x, 6.0f);
}

enum class Hide { DisableCollider, DeactivateObject, DeactivateParent, DisableRigidbody, NotSimulated };

struct HideCase {
    const char* name;
    Hide hide;
};

class HiddenColliderTest : public test::PhysicsFixture, public ::testing::WithParamInterface<HideCase> {
protected:
    // Hides or shows the object through the one switch that the case names, so a single test body
    // serves every case. The object needs a parent for DeactivateParent and a Rigidbody2D for the
    // last two cases.
    static void SetShown(GameObject* object, Hide hide, bool shown) {
        switch (hide) {
            case Hide::DisableCollider:
                object->GetComponent<BoxCollider2D>()->SetEnabled(shown);
                break;
            case Hide::DeactivateObject:
                object->SetActive(shown);
                break;
            case Hide::DeactivateParent:
                object->GetTransform()->Parent()->GetGameObject()->SetActive(shown);
                break;
            case Hide::DisableRigidbody:
                object->GetComponent<Rigidbody2D>()->SetEnabled(shown);
                break;
            case Hide::NotSimulated:
                object->GetComponent<Rigidbody2D>()->SetSimulated(shown);
                break;
        }
    }
};

// Hidden colliders report nothing; shown again inside the overlap, they report it as a new one.
TEST_P(HiddenColliderTest, ReportsNothingWhileHiddenAndAgainWhenShownInsideAnOverlap) {
    Hide hide = GetParam().hide;
    GameObject* claw = MakeBox("Claw", Carrier::Kinematic, true, {0.0f, 0.0f});
    GameObject* parent = Spawn("Block");
    // Parented to Block so that DeactivateParent has something to switch. The other cases use the
    // same hierarchy, which leaves the switch as the only difference between them.
    GameObject* toy = MakeBox("Toy", Carrier::Kinematic, true, {3.0f, 0.0f}, parent->GetTransform());
    RunSeconds(0.1);

    SetShown(toy, hide, false);
    // The move happens while the toy is hidden, so when it is shown later it is already inside the
    // claw and no movement can account for the report.
    MoveTo(toy, {0.25f, 0.0f});
    RunSeconds(0.2);
    EXPECT_THAT(Hits(claw), IsEmpty());
    EXPECT_THAT(Hits(toy), IsEmpty());

    SetShown(toy, hide, true);
    RunSeconds(0.2);
    EXPECT_THAT(Hits(claw), ElementsAre("Toy"));
    EXPECT_THAT(Hits(toy), ElementsAre("Claw"));

    // Hidden and shown again within one frame, still overlapping.
    SetShown(toy, hide, false);
    // No simulated time passes between the two calls, so the toggle itself has to end the old
    // overlap. If it were only noticed at the next step, nothing would seem to have changed and
    // Hits would stay at one name.
    SetShown(toy, hide, true);
    RunSeconds(0.2);
    EXPECT_THAT(Hits(claw), ElementsAre("Toy", "Toy"));
    EXPECT_THAT(Hits(toy), ElementsAre("Claw", "Claw"));
}

INSTANTIATE_TEST_SUITE_P(EveryWay, HiddenColliderTest,
                         ::testing::Values(HideCase{"DisableCollider", Hide::DisableCollider},
                                           HideCase{"DeactivateObject", Hide::DeactivateObject},
                                           HideCase{"DeactivateParent", Hide::DeactivateParent},
                                           HideCase{"DisableRigidbody", Hide::DisableRigidbody},
                                           HideCase{"NotSimulated", Hide::NotSimulated}),
                         [](const auto& info) { return std::string(info.param.name); });

// Deactivates its own object on the first overlap it hears of.
class SelfDeactivator : public Component {
public:
    void OnTriggerEnter2D(Collider2D*) override {
        // Counted before the object goes inactive, so a further call from the same step would show
        // up in the total.
        ++calls;
        GetGameObject()->SetActive(false);
    }
    int calls = 0;
};

// Destroys the other object it hears of.
class Collector : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override { Object::Destroy(other->GetGameObject()); }
};

TEST_F(TriggerTest, CallbacksMayDeactivateTheirObject) {
    GameObject* claw = MakeBox("Claw", Carrier::Kinematic, true, {3.0f, 0.0f});
    auto* deactivator = claw->AddComponent<SelfDeactivator>();
    MakeBox("Toy1", Carrier::Kinematic, true, {0.0f, 0.0f});
    MakeBox("Toy2", Carrier::Kinematic, true, {0.0f, 0.25f});
    RunSeconds(0.1);

    // At (0, 0.1) the claw lies on both toys, so two overlaps begin together. The first callback
    // deactivates the claw, and the second report must then be dropped, which keeps the count at
    // 1.
    MoveTo(claw, {0.0f, 0.1f});
    RunSeconds(0.2);
    EXPECT_EQ(deactivator->calls, 1);
    EXPECT_FALSE(claw->ActiveSelf());

    // The toys have not moved, so reactivating the claw starts both overlaps afresh. Again one
    // report gets through before it deactivates itself, making 1 + 1 = 2.
    claw->SetActive(true);
    RunSeconds(0.2);
    EXPECT_EQ(deactivator->calls, 2);
}

TEST_F(TriggerTest, CallbacksMayDestroyTheOtherObject) {
    GameObject* claw = MakeBox("Claw", Carrier::Kinematic, true, {3.0f, 0.0f});
    claw->AddComponent<Collector>();
    // Ref tests false once its object has been destroyed, which a raw pointer could not show. The
    // toys differ in kind, one a solid dynamic box and the other a kinematic trigger, so
    // destruction from a callback is tried on both.
    Ref<GameObject> toy1 = MakeBox("Toy1", Carrier::Dynamic, false, {0.0f, 0.0f});
    Ref<GameObject> toy2 = MakeBox("Toy2", Carrier::Kinematic, true, {0.0f, 0.25f});
    RunSeconds(0.1);

    MoveTo(claw, {0.0f, 0.1f});
    RunSeconds(0.2);
    EXPECT_FALSE(toy1);
    EXPECT_FALSE(toy2);
    // Three bodies were made, and the claw's is the one left, so the destroyed toys took theirs
    // with them.
    EXPECT_EQ(Physics2D::BodyCount(), 1);
    // Both overlaps begin together, so the order of the reports is left open. Destroying one toy
    // inside a callback must not lose the report about the other.
    EXPECT_THAT(Hits(claw), UnorderedElementsAre("Toy1", "Toy2"));
}

}  // namespace
}  // namespace engine
