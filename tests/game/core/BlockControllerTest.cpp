/*
 * Checks the shaft of background blocks: which ones are switched on around a depth, when appended
 * ones are built, what toys, prices, colours and labels they carry, and how the colour table
 * behind them is filled. The window tests call Init, move a depth through UpdateVisibility and
 * compare the set of active depths with an expected range. Appended blocks begin as records, and
 * their objects are made when the window or a caller asks for them, so the helpers must look
 * without building.
 */
#include "PlayFieldFixture.h"

#include "game/core/GameColors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace Zentrik::test {
namespace {

// Counts how often its block is switched on.
class ActivationCounter : public engine::Component {
public:
    void OnEnable() override { ++activations; }
    int activations = 0;
};

class BlockControllerTest : public PlayFieldFixture {
protected:
    // Goes through BuiltBlock, which gives null for a block still unbuilt, so taking the set does
    // not change what is built.
    std::set<int> ActiveDepths() const {
        std::set<int> active;
        for (size_t depth = 0; depth < blocks->BlockCount(); ++depth) {
            const BackgroundBlock* block = blocks->BuiltBlock(depth);
            if (block != nullptr && block->GetGameObject()->ActiveSelf())
                active.insert(static_cast<int>(block->Depth()));
        }
        return active;
    }

    // Both ends are included. extra arrives by value, so the caller's set is left alone; block 0
    // is passed this way because it stays on wherever the window goes.
    static std::set<int> Range(int from, int to, std::set<int> extra = {}) {
        for (int i = from; i <= to; ++i) extra.insert(i);
        return extra;
    }
};

TEST_F(BlockControllerTest, OnlyBlocksNearTheDepthStayActive) {
    blocks->Init();
    EXPECT_EQ(ActiveDepths(), Range(0, 4));
    struct Step {
        float depth;
        std::set<int> active;
    };
    // The steps build on one another, since a block comes on nearer than it goes off. Going down,
    // blocks come on up to 4 below the whole part of the depth: 20.7 gives 24. A block that is on
    // goes off once it is more than 5 away, so 17 survives at 22.0, and 5 stays in the last step
    // though the same depth gave 0 to 4 in the first. At 29.5 the shaft itself ends the range.
    const std::vector<Step> walk = {
        {0.0f, Range(0, 4)},         {20.7f, Range(16, 24, {0})},  // block 15 is 5.7 away
        {22.0f, Range(17, 26, {0})}, {29.5f, Range(25, 29, {0})},
        {3.0f, Range(0, 7)},         {0.0f, Range(0, 5)},  // block 5 is exactly 5 away: it stays
    };
    for (const Step& step : walk) {
        blocks->UpdateVisibility(step.depth);
        EXPECT_EQ(ActiveDepths(), step.active) << "depth " << step.depth;
        EXPECT_EQ(blocks->EnabledBlocks().front(), 0u);
    }
}

TEST_F(BlockControllerTest, ASteadyClawSwitchesEachBlockOnOnce) {
    std::vector<ActivationCounter*> counters;
    for (size_t depth = 0; depth < blocks->BlockCount(); ++depth)
        counters.push_back(blocks->Block(depth)->GetGameObject()->AddComponent<ActivationCounter>());
    blocks->Init();
    for (float depth : {20.0f, 20.7f, 20.1f, 20.99f}) {
        // Repeating the same depth fifty times would raise the counts if a block at the edge
        // flickered off and on.
        for (int step = 0; step < 50; ++step) blocks->UpdateVisibility(depth);
        // The topmost block within kStep: 20.0 gives 15, while 20.7 rounds up to 21 and gives 16.
        int lowest = static_cast<int>(std::ceil(depth)) - kStep;
        EXPECT_EQ(ActiveDepths(), Range(lowest, static_cast<int>(depth) + kStep - 1, {0}))
            << "depth " << depth;
    }
    // Init switched on blocks 0 to 4 and depth 20 blocks 15 to 24, once each; block 15 went off at
    // 20.7 and stayed off.
    for (int depth = 0; depth < kBlockCount; ++depth) {
        int expected = depth <= 4 || (depth >= 15 && depth <= 24) ? 1 : 0;
        EXPECT_EQ(counters[static_cast<size_t>(depth)]->activations, expected) << "block " << depth;
    }
}

TEST_F(BlockControllerTest, TheWindowStaysSmallHoweverLongTheShaft) {
    blocks->Init();
    blocks->InstantiateAdditionalBlocks(1000);
    blocks->UpdateVisibility(0.0f);
    for (float depth = 0.0f; depth < 900.0f; depth += 0.37f) {
        blocks->UpdateVisibility(depth);
        // 2 * 5 + 2 = 12 leaves room for eleven blocks within five of the depth, both ends
        // counted, and for block 0. A larger count would mean that blocks left behind stay in the
        // list.
        ASSERT_LE(blocks->EnabledBlocks().size(), static_cast<size_t>(2 * kStep + 2)) << depth;
    }
    EXPECT_LE(ActiveDepths().size(), static_cast<size_t>(2 * kStep + 1));
}

TEST_F(BlockControllerTest, AppendedBlocksAreBuiltOnlyWhenTheWindowReachesThem) {
    blocks->Init();
    blocks->InstantiateAdditionalBlocks(1000);
    ASSERT_EQ(blocks->BlockCount(), static_cast<size_t>(kBlockCount + 1000));
    auto built = [this] {
        std::set<int> depths;
        for (size_t depth = kBlockCount; depth < blocks->BlockCount(); ++depth)
            if (blocks->BuiltBlock(depth) != nullptr) depths.insert(static_cast<int>(depth));
        return depths;
    };
    blocks->UpdateVisibility(0.0f);
    EXPECT_TRUE(built().empty());
    // Asking for a position builds nothing: block 700 is absent from the built set checked below.
    EXPECT_NEAR(blocks->BlockY(700), -BlockController::kBlockHeight * 700.0f, 0.05f);
    blocks->UpdateVisibility(500.0f);
    EXPECT_EQ(built(), Range(495, 504));
    EXPECT_EQ(ActiveDepths(), Range(495, 504, {0}));
    // Left behind, a built block is switched off and kept.
    blocks->UpdateVisibility(0.0f);
    EXPECT_EQ(built(), Range(495, 504));
    EXPECT_EQ(ActiveDepths(), Range(0, 4));
}

TEST_F(BlockControllerTest, ABlockBuiltAfterTheSessionStartPlacesTheToysItWouldHavePlaced) {
    Orvex::StorageModule::SetValue<bool>("tutorial_time", false);
    toys->SetSpecialToySpawnChance(60.0f);
    toys->SetBadToySpawnChance(40.0f);
    blocks->Init();
    blocks->InstantiateAdditionalBlocks(60);
    struct Seen {
        engine::Vector3 position;
        float speed;
        ToyType type;
        int price;
        std::string sprite;
        std::string shadow;
        int order;
        bool active;
        // Compares each member in turn, the floats without a tolerance.
        bool operator==(const Seen&) const = default;
    };
    auto session = [this] {
        toys->ResetAllAssignendToys();  // as a session's end does, before a block is built
        // Both generators are reset just before the draw, so each session starts from the same
        // random sequence. A draw placed between the seeding and ActivateRandomToys would shift
        // the results.
        engine::Random::SetSeed(11);
        CollectionExtension::Reseed();
        toys->ActivateRandomToys();
        std::vector<Seen> seen;
        for (Toy* toy : AllToys()) {  // builds every record, with what it drew
            if (toy->Status() != ToyStatus::moving) continue;
            seen.push_back({toy->GetTransform()->Position(), toy->Speed(), toy->Type(), toy->Price(),
                            toy->SpriteRenderer()->SpriteName(), toy->ShadowRenderer()->SpriteName(),
                            toy->SpriteRenderer()->SortingOrder(), toy->GetGameObject()->ActiveSelf()});
        }
        return seen;
    };
    // The block must still be unbuilt here, or the first session would already draw on objects and
    // the comparison would show nothing. AllToys builds it after the first draw.
    ASSERT_EQ(blocks->BuiltBlock(kBlockCount + 10), nullptr);
    const std::vector<Seen> drawnAsRecords = session();
    ASSERT_NE(blocks->BuiltBlock(kBlockCount + 10), nullptr);
    const std::vector<Seen> drawnAsObjects = session();
    // Two empty lists would be equal as well, so a fair number of toys is required first.
    ASSERT_GT(drawnAsRecords.size(), 100u);
    EXPECT_TRUE(std::ranges::any_of(drawnAsRecords, [](const Seen& s) { return s.type == ToyType::bad; }));
    EXPECT_TRUE(std::ranges::any_of(drawnAsRecords, [](const Seen& s) { return s.type == ToyType::good; }));
    EXPECT_TRUE(drawnAsRecords == drawnAsObjects);
}

TEST_F(BlockControllerTest, AppendedBlocksContinueTheShaftBelowTheLast) {
    blocks->Init();
    blocks->InstantiateAdditionalBlocks(10);
    ASSERT_EQ(blocks->BlockCount(), static_cast<size_t>(kBlockCount + 10));
    const GameColors& colours = blocks->ColorTable();
    for (int depth = 30; depth < 40; ++depth) {
        BackgroundBlock* block = blocks->Block(static_cast<size_t>(depth));
        EXPECT_FLOAT_EQ(block->Depth(), static_cast<float>(depth));
        EXPECT_NEAR(block->GetTransform()->Position().y,
                    -BlockController::kBlockHeight * static_cast<float>(depth), 1e-3f);
        EXPECT_TRUE(block->IsAdditionalBlock);
        EXPECT_FALSE(block->GetGameObject()->ActiveSelf());
        EXPECT_EQ(block->GetComponent<engine::SpriteRenderer>()->GetColor(),
                  colours.Colors[static_cast<size_t>(depth)].Color);
        ASSERT_EQ(block->SpawnedToys().size(), 2u);
        std::set<int> kinds;
        for (Toy* toy : block->SpawnedToys()) {
            // Integer division drops the last digit, so depths 30 to 39 are priced 30.
            EXPECT_EQ(toy->Price(), depth / 10 * 10);
            EXPECT_EQ(toy->DefaultPrice(), depth / 10 * 10);
            EXPECT_EQ(toy->GetTransform()->Parent(), block->ToyHolder());
            kinds.insert(toy->Id());
        }
        EXPECT_EQ(kinds, (std::set<int>{1, 2}));
    }
    // The number itself fixes the block height, 39 blocks of 3.42 units, where the check above
    // merely follows kBlockHeight.
    EXPECT_NEAR(blocks->Block(39)->GetTransform()->Position().y, -133.38f, 1e-3f);
    for (int amount : {0, -3}) {
        blocks->InstantiateAdditionalBlocks(amount);
        EXPECT_EQ(blocks->BlockCount(), static_cast<size_t>(kBlockCount + 10));
    }
}

TEST_F(BlockControllerTest, BlocksFromDepth1000DrawFourToysAtRandom) {
    // New depths count on from the last block, so moving it to 997 gives 998 to 1002 without a
    // thousand blocks. The last three reach 1000 and draw four toys.
    blocks->Block(blocks->BlockCount() - 1)->SetDepth(997.0f);
    blocks->InstantiateAdditionalBlocks(5);
    const size_t n = blocks->BlockCount();
    EXPECT_EQ(blocks->Block(n - 4)->SpawnedToys().size(), 2u);  // depth 999
    for (size_t i = n - 3; i < n; ++i) {
        ASSERT_EQ(blocks->Block(i)->SpawnedToys().size(), 4u) << blocks->Block(i)->Depth();
        EXPECT_EQ(blocks->Block(i)->SpawnedToys().front()->Price(), 1000);
    }
}

TEST_F(BlockControllerTest, BlocksBeyondTheColourTableKeepTheDeepestColourWithOneWarning) {
    // The five new blocks lie at 9999 to 10003. The table ends at 10000, so three of them have no
    // entry of their own.
    blocks->Block(blocks->BlockCount() - 1)->SetDepth(9998.0f);
    blocks->InstantiateAdditionalBlocks(5);
    const engine::Color deepest = blocks->ColorTable().Colors.back().Color;
    const size_t n = blocks->BlockCount();
    for (size_t i = n - 5; i < n; ++i) {
        EXPECT_EQ(blocks->Block(i)->GetComponent<engine::SpriteRenderer>()->GetColor(),
                  blocks->ColorTable().ColorAt(static_cast<int>(blocks->Block(i)->Depth())));
    }
    EXPECT_EQ(blocks->Block(n - 1)->GetComponent<engine::SpriteRenderer>()->GetColor(), deepest);
    EXPECT_FLOAT_EQ(blocks->Block(n - 1)->Depth(), 10003.0f);
    // The warning names the first depth past the end. The loop above asks for 10001 to 10003
    // again, and the count stays at one.
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "no colour for depth 10001"), 1);
    EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "GameColors"), 1);
}

TEST_F(BlockControllerTest, LabelsEveryFiveMetresAndTintedWalls) {
    struct Case {
        int depth;
        std::string text;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{0, "0m\u2014", true},
                                           {25, "25m\u2014", true},
                                           {35, "35m\u2014", true},
                                           {36, "36m\u2014", false},
                                           {29, "29m\u2014", false}}) {
        BackgroundBlock* block = BuildBlock(c.depth, nullptr, {});
        block->GetGameObject()->SetActive(true);
        RunFrames(1);
        // The text is set at each of these depths; its visibility is what depends on the depth
        // being a multiple of five.
        EXPECT_EQ(block->DepthText()->Text(), c.text);
        EXPECT_EQ(block->DepthText()->GetGameObject()->ActiveSelf(), c.shown) << c.depth;
        EXPECT_EQ(block->LeftBorder()->GetColor(), (engine::Color{0.4f, 0.4f, 0.8f, 0.8f}));
        EXPECT_EQ(block->RightBorder()->GetColor(), (engine::Color{0.4f, 0.4f, 0.8f, 0.8f}));
        // A quarter of the side walls' tint in each channel, alpha included: 0.8 becomes 0.2.
        EXPECT_EQ(block->MiddleBorder()->GetColor(), (engine::Color{0.1f, 0.1f, 0.2f, 0.2f}));
    }
}

TEST(GameColorsTest, TableBlendsTheStopsDownToTheDeepest) {
    GameColors colours;
    colours.CreateColors();
    ASSERT_EQ(colours.Colors.size(), 10001u);
    for (int i : {0, 1, 5000, 10000}) EXPECT_EQ(colours.Colors[static_cast<size_t>(i)].Depth, i);
    auto stop = [](int k) {
        return *GameColors::ParseHtmlColor(GameColors::_colorString[static_cast<size_t>(k)]);
    };
    const float step = 1.0f / 1111.0f;
    // Alpha is left out of the comparison; the tolerance takes up the rounding of the repeated
    // small steps.
    auto near = [](engine::Color a, engine::Color b) {
        return std::abs(a.r - b.r) < 2e-3f && std::abs(a.g - b.g) < 2e-3f && std::abs(a.b - b.b) < 2e-3f;
    };
    // Single-precision steps of 1/1111 reach 1 on the 1112th entry, so each segment is 1112 long.
    EXPECT_TRUE(near(colours.Colors[0].Color, engine::Color::Lerp(stop(0), stop(1), step)));
    EXPECT_TRUE(near(colours.Colors[1111].Color, stop(1)));
    EXPECT_TRUE(near(colours.Colors[1112].Color, engine::Color::Lerp(stop(1), stop(2), step)));
    // Segment k begins at 1112 * k, so 7784 opens the eighth segment and 8895, one before 8 *
    // 1112, closes it on the last stop.
    EXPECT_TRUE(near(colours.Colors[7784].Color, engine::Color::Lerp(stop(7), stop(8), step)));
    EXPECT_TRUE(near(colours.Colors[8895].Color, stop(8)));
    // After the last stop the last segment repeats.
    EXPECT_TRUE(near(colours.Colors[8896].Color, engine::Color::Lerp(stop(7), stop(8), step)));
    // 10000 lies 1104 entries into the repeated segment, as 8888 does in the one before it.
    EXPECT_TRUE(near(colours.Colors[10000].Color, colours.Colors[10000 - 1112].Color));
}

TEST(GameColorsTest, ParsesHtmlColoursAndRefusesTheRest) {
    EXPECT_EQ(GameColors::ParseHtmlColor("#76D1E7"), engine::Color::FromBytes(0x76, 0xD1, 0xE7));
    EXPECT_EQ(GameColors::ParseHtmlColor("#0575be80"), engine::Color::FromBytes(0x05, 0x75, 0xBE, 0x80));
    for (const char* bad : {"", "76D1E7", "#76D1E", "#76D1EZ", "#76D1E7F", "red"}) {
        EXPECT_FALSE(GameColors::ParseHtmlColor(bad).has_value()) << bad;
    }
}

TEST(GameColorsTest, DepthsOutsideTheTableTakeTheNearestEntry) {
    GameColors colours;
    colours.CreateColors();
    EXPECT_EQ(colours.ColorAt(10000), colours.Colors.back().Color);
    EXPECT_EQ(colours.ColorAt(25000), colours.Colors.back().Color);
    EXPECT_EQ(colours.ColorAt(-1), colours.Colors.front().Color);
    // Without CreateColors there is no entry to clamp to, and the answer is white.
    EXPECT_EQ(GameColors{}.ColorAt(3), engine::Color::White());
}

}  // namespace
}  // namespace Zentrik::test
