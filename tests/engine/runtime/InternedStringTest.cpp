/*
 * Checks that interned strings with equal text share one stored copy, and that object tags compare
 * by their text.
 */
#include "engine/runtime/GameObject.h"
#include "engine/runtime/InternedString.h"
#include "engine/runtime/testing/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

TEST(InternedStringTest, EqualTextsShareOneCopy) {
    std::string built = "wall_";
    built += "rocks";
    InternedString fromLiteral("wall_rocks");
    InternedString fromBuilt(built);
    // Compares addresses, not contents: the run-time string must lead to the very copy the literal
    // made.
    EXPECT_EQ(&fromLiteral.Str(), &fromBuilt.Str());
    EXPECT_EQ(fromLiteral, fromBuilt);
    EXPECT_EQ(fromLiteral.Str(), "wall_rocks");
    EXPECT_FALSE(fromLiteral == "wall_weeds");
    EXPECT_TRUE(std::string("wall_rocks") == fromLiteral);

    InternedString none;
    EXPECT_TRUE(none.Empty());
    // A default-made string equals one interned from empty text, so there is only one kind of
    // empty.
    EXPECT_EQ(none, InternedString(""));
    EXPECT_EQ(none.Str(), "");
}

class TagTest : public test::EngineFixture {};

TEST_F(TagTest, TagsCompareByText) {
    GameObject* claw = Spawn("Claw");
    EXPECT_EQ(claw->Tag(), "Untagged");
    claw->SetTag(std::string("Cl") + "aw");
    EXPECT_TRUE(claw->CompareTag("Claw"));
    // Tags are case-sensitive.
    EXPECT_FALSE(claw->CompareTag("claw"));
    EXPECT_EQ(claw->Tag(), "Claw");
}

}  // namespace
}  // namespace engine
