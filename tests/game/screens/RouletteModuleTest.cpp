/*
 * Checks how the roulette turns the arrow's angle into a multiplier, a lit label, a caption and an
 * amount. RouletteSegments maps the arrow's rotation to an entry method of ArrowRouletteModule,
 * which lights a label and hands the multiplier to RouletteModule for the claim text and amount.
 * Some tests call the entry methods directly; others rotate the arrow and run a frame, which
 * exercises the whole chain. Run sets the session's amount without clearing the last multiplier.
 */
#include "game/screens/RouletteModule.h"

#include "ScreensFixture.h"
#include "engine/runtime/Transform.h"
#include "game/screens/ArrowRouletteModule.h"
#include "game/screens/RouletteSegments.h"

#include <gtest/gtest.h>

#include <vector>

namespace Zentrik {
namespace {

constexpr engine::Color kLit{1.0f, 0.8f, 0.1f, 1.0f};
constexpr engine::Color kDim{0.5f, 0.5f, 0.5f, 1.0f};

class RouletteModuleTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        engine::GameObject* object = ScreenObject("Roulette");
        roulette = object->AddComponent<RouletteModule>();
        engine::GameObject* pointer = Spawn("Arrow", object->GetTransform());
        arrow = pointer->AddComponent<ArrowRouletteModule>();
        // The order is a contract: Lit returns indices into this list, and both the scene data
        // below and kEntries follow the same order.
        for (const char* name : {"X5", "X4", "X3", "X2", "_x4", "_x3", "_x2"})
            labels.push_back(Label(name, object));
        claimText = Label("ClaimText", object);
        amount = Label("DisplayAmount", object);
        roulette->SetSceneData({.arrow = arrow, .claimText = claimText, .displayAmount = amount});
        arrow->SetSceneData({.roulette = roulette,
                             .x5 = labels[0],
                             .x4 = labels[1],
                             .x3 = labels[2],
                             .x2 = labels[3],
                             ._x4 = labels[4],
                             ._x3 = labels[5],
                             ._x2 = labels[6],
                             .highlighted = kLit,
                             .defaultColor = kDim});
        segments = pointer->AddComponent<RouletteSegments>();
        using A = ArrowRouletteModule;
        // The ranges meet edge to edge from -90 to 90 degrees, so within that span the arrow is
        // over some segment.
        segments->SetSceneData({.arrowState = arrow,
                                .arrow = pointer->GetTransform(),
                                .segments = {{-90, -60, &A::NegativeX2Enabled},
                                             {-60, -35, &A::NegativeX3Enabled},
                                             {-35, -10, &A::NegativeX4Enabled},
                                             {-10, 10, &A::PositiveX5Enabled},
                                             {10, 35, &A::PositiveX4Enabled},
                                             {35, 60, &A::PositiveX3Enabled},
                                             {60, 90, &A::PositiveX2Enabled}}});
        pointer->GetTransform()->SetLocalRotation(120.0f);  // outside every segment
    }
    // The labels in the lit colour, by index.
    std::vector<int> Lit() const {
        // Also checks the labels that are not lit: each must have exactly the default colour, so
        // one left in a third colour fails the test.
        std::vector<int> lit;
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (labels[i]->GetColor() == kLit)
                lit.push_back(static_cast<int>(i));
            else
                EXPECT_EQ(labels[i]->GetColor(), kDim) << i;
        }
        return lit;
    }
    // The rotation has no effect until a frame runs and the segments look at the arrow again.
    void PointAt(float degrees) {
        arrow->GetTransform()->SetLocalRotation(degrees);
        RunFrames(1);
    }

    RouletteModule* roulette = nullptr;
    ArrowRouletteModule* arrow = nullptr;
    RouletteSegments* segments = nullptr;
    std::vector<engine::Text*> labels;
    engine::Text* claimText = nullptr;
    engine::Text* amount = nullptr;
};

// 250 is shown as it is until an entry is called; the triple then gives 250 * 3 = 750 and lights
// index 5, the label named _x3.
TEST_F(RouletteModuleTest, EnteringTheNegativeTripleOffersThreeTimesTheSession) {
    roulette->Run(250);
    EXPECT_EQ(amount->GetText(), "250");
    arrow->NegativeX3Enabled();
    EXPECT_EQ(claimText->GetText(), "CLAIM 3X");
    EXPECT_EQ(amount->GetText(), "750");
    EXPECT_EQ(Lit(), std::vector<int>{5});
    EXPECT_EQ(roulette->GetMultiplier(), 3);
}

// The segment entries in label order, with their multipliers.
struct Entry {
    void (ArrowRouletteModule::*enter)();
    int multiplier;
};
// Position in this table is the label index, so reordering the rows breaks the Lit check below.
constexpr Entry kEntries[] = {
    {&ArrowRouletteModule::PositiveX5Enabled, 5}, {&ArrowRouletteModule::PositiveX4Enabled, 4},
    {&ArrowRouletteModule::PositiveX3Enabled, 3}, {&ArrowRouletteModule::PositiveX2Enabled, 2},
    {&ArrowRouletteModule::NegativeX4Enabled, 4}, {&ArrowRouletteModule::NegativeX3Enabled, 3},
    {&ArrowRouletteModule::NegativeX2Enabled, 2},
};

TEST_F(RouletteModuleTest, EachEntryGivesItsMultiplierAndLightsItsOwnLabel) {
    roulette->Run(10);
    for (int label = 0; label < static_cast<int>(std::size(kEntries)); ++label) {
        const Entry& entry = kEntries[label];
        ArrowRouletteModule* state = arrow;
        (state->*entry.enter)();
        EXPECT_EQ(arrow->Multiplier(), entry.multiplier);
        EXPECT_EQ(Lit(), std::vector<int>{label});
        EXPECT_EQ(amount->GetText(), std::to_string(10 * entry.multiplier));
    }
    // No label belongs to 7, and the label lit by the last entry must go dark too.
    arrow->EnableText(7);
    EXPECT_EQ(Lit(), std::vector<int>{}) << "no segment of that value";
}

TEST_F(RouletteModuleTest, BeforeAnySegmentTheMultiplierIsOneAndLaterRunsKeepTheLastSegment) {
    roulette->Run(40);
    EXPECT_EQ(roulette->GetMultiplier(), 1);
    RunFrames(2);
    EXPECT_EQ(roulette->GetMultiplier(), 1) << "the arrow stands outside every segment";
    // 45 degrees lies between 35 and 60, the positive triple.
    PointAt(45.0f);
    EXPECT_EQ(roulette->GetMultiplier(), 3);
    roulette->Hide();
    EXPECT_FALSE(roulette->GetGameObject()->ActiveSelf());
    // The arrow is moved outside the segments before the second run, so no entry is called: the
    // multiplier 3 is left over from the first run, while the amount shows the plain 60.
    arrow->GetTransform()->SetLocalRotation(120.0f);
    roulette->Run(60);
    RunFrames(1);
    EXPECT_EQ(roulette->GetMultiplier(), 3) << "not reset between runs";
    EXPECT_EQ(amount->GetText(), "60");
}

TEST_F(RouletteModuleTest, TheArrowCallsAnEntryOncePerSegmentItEnters) {
    roulette->Run(100);
    struct Step {
        float degrees;
        int multiplier;
        const char* caption;
    };
    // Full turns must not matter: -420 and 300 degrees both equal -60, the edge shared by the 2X
    // and 3X segments, where 2X is expected after -70.
    for (Step step : {Step{0, 5, "CLAIM 5X"}, Step{-20, 4, "CLAIM 4X"}, Step{-70, 2, "CLAIM 2X"},
                      Step{-420, 2, "CLAIM 2X"}, Step{300, 2, "CLAIM 2X"}, Step{50, 3, "CLAIM 3X"}}) {
        PointAt(step.degrees);
        EXPECT_EQ(arrow->Multiplier(), step.multiplier) << step.degrees;
        EXPECT_EQ(claimText->GetText(), step.caption) << step.degrees;
    }
    // Standing in one segment calls its entry once: a changed caption stays changed.
    claimText->SetText("kept");
    // 50 and 55 degrees lie in the same segment, so a new call would replace the marker text with
    // the 3X caption.
    PointAt(55.0f);
    EXPECT_EQ(claimText->GetText(), "kept");
}

TEST_F(RouletteModuleTest, ShowingTheRouletteAgainEntersTheSegmentTheArrowStandsIn) {
    roulette->Run(100);
    PointAt(20.0f);
    roulette->Hide();
    // Run writes the plain amount while the caption still says 4X. The next frame enters the
    // segment at 20 degrees again and brings the amount to 30 * 4 = 120.
    roulette->Run(30);
    EXPECT_EQ(amount->GetText(), "30");
    RunFrames(1);
    EXPECT_EQ(amount->GetText(), "120") << "caption and amount agree again";
    EXPECT_EQ(claimText->GetText(), "CLAIM 4X");
}

}  // namespace
}  // namespace Zentrik
