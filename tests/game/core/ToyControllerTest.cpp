/*
 * Tests how ToyController picks, places and resets toys, and two of its static helpers. The
 * helpers are checked with exact tables. The random parts are checked as shares over many blocks,
 * so their tolerances go with the number of blocks created and must be reconsidered if that number
 * is lowered. PlayFieldFixture supplies the blocks and the toy controller.
 */
#include "PlayFieldFixture.h"
#include "game/core/GetScreenBorder.h"

#include <gtest/gtest.h>

#include <set>

namespace Zentrik::test {
namespace {

class ToyControllerTest : public PlayFieldFixture {};

// Needs no fixture because DropToysCount is static. The table has both sides of each step, such as
// 5 giving 1 and 6 giving 2. From 70 upwards the entries are a tenth of the catch: 70 gives 7 and
// 250 gives 25.
TEST(ToyControllerDropTable, DropsMoreToysTheMoreAreCaught) {
    const std::vector<std::pair<int, int>> cases = {
        {0, 0},  {1, 0},  {2, 1},  {5, 1},  {6, 2},  {10, 2}, {15, 2}, {16, 3}, {20, 3},   {21, 4},
        {30, 4}, {31, 5}, {40, 5}, {41, 6}, {60, 6}, {61, 6}, {69, 6}, {70, 7}, {250, 25},
    };
    for (auto [caught, dropped] : cases) EXPECT_EQ(ToyController::DropToysCount(caught), dropped) << caught;
}

TEST_F(ToyControllerTest, RemoteChanceTextThatIsNotANumberKeepsTheCurrentChance) {
    struct Case {
        std::string text;
        float expected;
        bool warned;
    };
    // Text that is not wholly a finite number keeps the current 33 and warns. A number outside 0
    // to 100 is limited instead, also with a warning: 150 becomes 100 and -5 becomes 0. A leading
    // space is accepted silently, a trailing percent sign is not.
    const std::vector<Case> cases = {
        {"20", 20.0f, false}, {"12.5", 12.5f, false}, {" 7", 7.0f, false},  {"0", 0.0f, false},
        {"", 33.0f, true},    {"abc", 33.0f, true},   {"20%", 33.0f, true}, {"nan", 33.0f, true},
        {"inf", 33.0f, true}, {"150", 100.0f, true},  {"-5", 0.0f, true},
    };
    for (const Case& c : cases) {
        // Cleared so that a warning counted below belongs to this text.
        Logged().Clear();
        EXPECT_FLOAT_EQ(ToyController::ParseChance("SpecialToySpawnChance", c.text, 33.0f), c.expected)
            << c.text;
        EXPECT_EQ(Logged().Count(engine::LogLevel::Warning, "SpecialToySpawnChance") > 0, c.warned) << c.text;
    }
}

TEST_F(ToyControllerTest, TemplatesAreChosenByDepthRange) {
    auto ids = [](const std::vector<ToyTemplatePtr>& list) {
        std::vector<int> found;
        for (const ToyTemplatePtr& toy : list) found.push_back(toy->id);
        return found;
    };
    // Templates 1 and 3 both cover depth 0, but 3 has ended by depth 5 and 2 has begun by depth
    // 10. A depth beyond all ranges gives an empty list.
    EXPECT_EQ(ids(toys->GetToysWithDepth(0)), (std::vector<int>{1, 3}));
    EXPECT_EQ(ids(toys->GetToysWithDepth(5)), (std::vector<int>{1}));
    EXPECT_EQ(ids(toys->GetToysWithDepth(10)), (std::vector<int>{1, 2}));
    EXPECT_TRUE(toys->GetToysWithDepth(1000).empty());
    EXPECT_EQ(toys->GetRandomToyList().size(), 4u);
}

TEST_F(ToyControllerTest, EachSpawnPointTakesAToyHalfTheTime) {
    blocks->InstantiateAdditionalBlocks(400);
    toys->ActivateRandomToys();
    int placed = 0;
    int points = 0;
    const float border = GetScreenBorder::GetScreenBorderAt(0.0f);
    for (size_t depth = 0; depth < blocks->BlockCount(); ++depth) {
        BackgroundBlock* block = blocks->Block(depth);
        int inBlock = 0;
        for (Toy* toy : block->SpawnedToys()) {
            // Toys that were not placed do not have the moving status and are left out of the
            // count.
            if (toy->Status() != ToyStatus::moving) continue;
            ++inBlock;
            EXPECT_TRUE(toy->GetGameObject()->ActiveSelf());
            EXPECT_LE(std::abs(toy->GetTransform()->Position().x), border);
            EXPECT_FLOAT_EQ(toy->XScreeBorder(), -border);
        }
        EXPECT_LE(inBlock, static_cast<int>(block->SpawnPoints().size()));
        placed += inBlock;
        // The most toys this block could place: one per point, and no more than it owns.
        points += static_cast<int>(std::min(block->SpawnedToys().size(), block->SpawnPoints().size()));
    }
    // Two toys on four points, each point taken with probability 1/2 while toys are left: both are
    // placed with probability 11/16, one with 4/16, so 26/32 of the toys come out.
    float share = static_cast<float>(placed) / static_cast<float>(points);
    EXPECT_NEAR(share, 26.0f / 32.0f, 0.03f);
}

TEST_F(ToyControllerTest, TypeChancesGiveTheDesignedShares) {
    toys->SetSpecialToySpawnChance(20.0f);
    toys->SetBadToySpawnChance(30.0f);
    // A large sample, so that the measured shares come close to the set chances.
    blocks->InstantiateAdditionalBlocks(2000);
    int counts[3] = {0, 0, 0};
    std::vector<Toy*> all = AllToys();
    for (Toy* toy : all) {
        toy->InitToy(-1.0f);
        ++counts[static_cast<int>(toy->Type())];
        int base = toy->DefaultPrice();
        // A good toy costs double; the other types keep the default price.
        EXPECT_EQ(toy->Price(), toy->Type() == ToyType::good ? 2 * base : base);
        toy->Reset();
    }
    const float total = static_cast<float>(all.size());
    // The bad chance applies within the special toys: 20% are special, 30% of those are bad,
    // giving 0.06, and the remaining 0.14 are good. The other 0.80 are common.
    EXPECT_NEAR(counts[0] / total, 0.80f, 0.02f);
    EXPECT_NEAR(counts[1] / total, 0.14f, 0.02f);
    EXPECT_NEAR(counts[2] / total, 0.06f, 0.015f);
}

TEST_F(ToyControllerTest, ResetAllAssignendToysHidesEveryPlacedToy) {
    toys->ActivateRandomToys();
    toys->ResetAllAssignendToys();
    for (Toy* toy : AllToys()) {
        EXPECT_EQ(toy->Status(), ToyStatus::waiting);
        EXPECT_FALSE(toy->GetGameObject()->ActiveSelf());
    }
}

}  // namespace
}  // namespace Zentrik::test
