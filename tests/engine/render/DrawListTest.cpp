#include "engine/render/DrawList.h"

#include "tests/engine/render/TestAtlas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override { list.Begin(200, 200, Color::Black(), atlas.get()); }

    const Sprite& Find(const char* name) const { return *atlas->Find(name); }
    std::span<const DrawVertex> VerticesOf(const DrawList::Command& command) const {
        const DrawList::Geometry& geometry = list.GeometryAt(command.index);
        return list.Vertices().subspan(geometry.firstVertex, geometry.vertexCount);
    }

    std::shared_ptr<SpriteAtlas> atlas = test::MakeTestAtlas();
    DrawList list;
};

TEST_F(DrawListTest, LinearFillsCutTheSpriteFromTheirOrigin) {
    const Sprite& white = Find("white");
    struct Case {
        SpriteFill method;
        int origin;
        Rect dest;
        PixelRect source;
    };
    const Case cases[] = {
        {SpriteFill::Horizontal, 0, {0, 0, 25, 100}, {white.rect.x, white.rect.y, 25, 100}},
        {SpriteFill::Horizontal, 1, {75, 0, 25, 100}, {white.rect.x + 75, white.rect.y, 25, 100}},
        {SpriteFill::Vertical, 0, {0, 75, 100, 25}, {white.rect.x, white.rect.y + 75, 100, 25}},
        {SpriteFill::Vertical, 1, {0, 0, 100, 25}, {white.rect.x, white.rect.y, 100, 25}},
    };
    for (const Case& c : cases) {
        list.Begin(200, 200, Color::Black(), atlas.get());
        list.AddFilled(white, {0, 0, 100, 100}, Color::White(), c.method, 0.25f, c.origin, true);
        ASSERT_EQ(list.Commands().size(), 1u);
        EXPECT_EQ(list.SpriteAt(0).dest, c.dest);
        EXPECT_EQ(list.SpriteAt(0).source, c.source);
    }
}

TEST_F(DrawListTest, RadialFillSweepsFromItsOriginAroundTheCentre) {
    // Half a turn clockwise from the top covers the right half: centre, top middle, the two right
    // corners, bottom middle.
    list.AddFilled(Find("white"), {0, 0, 100, 100}, Color::White(), SpriteFill::Radial360, 0.5f, 2, true);
    ASSERT_EQ(list.Commands().size(), 1u);
    auto vertices = VerticesOf(list.Commands()[0]);
    ASSERT_EQ(vertices.size(), 5u);
    const Vector2 expected[] = {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(vertices[i].x, expected[i].x, 1e-3f) << i;
        EXPECT_NEAR(vertices[i].y, expected[i].y, 1e-3f) << i;
    }
    EXPECT_EQ(list.GeometryAt(list.Commands()[0].index).indexCount, 9u);

    // A quarter anticlockwise from the bottom: the bottom-right quarter, mirrored.
    list.Begin(200, 200, Color::Black(), atlas.get());
    list.AddFilled(Find("white"), {0, 0, 100, 100}, Color::White(), SpriteFill::Radial360, 0.25f, 0, false);
    for (const DrawVertex& v : VerticesOf(list.Commands()[0])) {
        EXPECT_GE(v.x, 50.0f - 1e-3f);
        EXPECT_GE(v.y, 50.0f - 1e-3f);
    }

    list.Begin(200, 200, Color::Black(), atlas.get());
    list.AddFilled(Find("white"), {0, 0, 100, 100}, Color::White(), SpriteFill::Radial360, 0.0f, 0, true);
    EXPECT_TRUE(list.Commands().empty());
    list.AddFilled(Find("white"), {0, 0, 100, 100}, Color::White(), SpriteFill::Radial360, 1.0f, 0, true);
    EXPECT_EQ(list.Commands()[0].kind, DrawList::Kind::Sprite);
}

TEST_F(DrawListTest, NestedClipsIntersectAndPopBackOut) {
    list.PushClip({0, 0, 100, 100});
    list.PushClip({50, 50, 100, 100});
    list.PopClip();
    list.PopClip();
    list.PopClip();  // one too many: nothing
    auto commands = list.Commands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(list.ClipAt(commands[1].index), (PixelRect{50, 50, 50, 50}));
    EXPECT_EQ(list.ClipAt(commands[2].index), (PixelRect{0, 0, 100, 100}));
    EXPECT_EQ(commands[3].index, DrawList::kNoClip);
}

TEST_F(DrawListTest, NeighbouringPlainGeometryIsBatched) {
    list.AddRect({0, 0, 10, 10}, Color::White());
    list.AddRect({20, 0, 10, 10}, Color::White());
    list.AddSprite(Find("red"), {0, 0, 10, 10}, Color::White());
    list.AddRect({40, 0, 10, 10}, Color::White());
    ASSERT_EQ(list.Commands().size(), 3u);
    const DrawList::Geometry& batch = list.GeometryAt(list.Commands()[0].index);
    EXPECT_EQ(batch.vertexCount, 8u);
    EXPECT_EQ(list.Indices()[batch.firstIndex + 6], 4);  // the second quad's indices count on from the first
}

TEST_F(DrawListTest, WithoutAnAtlasSpritesAreSkippedButPlainShapesDraw) {
    list.Begin(200, 200, Color::Black(), nullptr);
    list.AddSprite(Find("red"), {0, 0, 10, 10}, Color::White());
    list.AddSliced(Find("panel"), {0, 0, 10, 10}, Color::White());
    list.AddRect({0, 0, 10, 10}, Color::White());
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].kind, DrawList::Kind::Geometry);
}

}  // namespace
}  // namespace engine
