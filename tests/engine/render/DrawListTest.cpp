/*
 * Checks how drawing calls become the commands, vertices, indices and clip rectangles of a draw
 * list, without rendering anything. The fixture begins a 200 x 200 frame with a test atlas, and
 * each test adds shapes or clips and then reads the commands. A command's index leads to a
 * geometry or to a clip, depending on its kind. A geometry in turn marks out a range in vertex and
 * index arrays shared by the whole list.
 */
#include "engine/render/DrawList.h"

#include "tests/engine/render/TestAtlas.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override { list.Begin(200, 200, Color::Black(), atlas.get()); }

    // The result is dereferenced unchecked, so the name must be one the test atlas contains.
    const Sprite& Find(const char* name) const { return *atlas->Find(name); }
    // The command must be a geometry one, since its index is looked up among the geometries.
    std::span<const DrawVertex> VerticesOf(const DrawList::Command& command) const {
        const DrawList::Geometry& geometry = list.GeometryAt(command.index);
        return list.Vertices().subspan(geometry.firstVertex, geometry.vertexCount);
    }

    std::shared_ptr<SpriteAtlas> atlas = test::MakeTestAtlas();
    DrawList list;
};

TEST_F(DrawListTest, SpritePolygonsMapTheirPointsOntoTheSpriteInTheAtlas) {
    const Sprite& arrow = Find("arrow");
    const Vector2 points[] = {{10, 10}, {60, 10}, {60, 40}, {35, 60}};
    // Fractions run from 0 to 1 across the sprite's rectangle in the atlas, left to right and top
    // to bottom. The last point's (0.5, 1) therefore lands at the middle of the bottom edge, 50
    // texels in from the left.
    const Vector2 fractions[] = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}};
    list.AddSpritePolygon(arrow, points, fractions, Color{1, 0, 0, 0.5f});
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawList::Geometry& geometry = list.GeometryAt(list.Commands()[0].index);
    EXPECT_TRUE(geometry.textured);
    EXPECT_EQ(geometry.indexCount, 6u);  // a fan of two triangles
    auto vertices = VerticesOf(list.Commands()[0]);
    const Image& texture = atlas->Texture();
    EXPECT_FLOAT_EQ(vertices[1].u,
                    static_cast<float>(arrow.rect.Right()) / static_cast<float>(texture.Width()));
    EXPECT_FLOAT_EQ(vertices[3].u,
                    (static_cast<float>(arrow.rect.x) + 50.0f) / static_cast<float>(texture.Width()));
    EXPECT_FLOAT_EQ(vertices[3].v,
                    static_cast<float>(arrow.rect.Bottom()) / static_cast<float>(texture.Height()));
    // An alpha of 0.5 is 127.5 out of 255 and is rounded up to 128.
    EXPECT_EQ(vertices[2].color, (Pixel{255, 0, 0, 128}));

    // Used twice: as a polygon with too few points, and as two fractions offered for four points.
    const Vector2 line[] = {{0, 0}, {1, 1}};
    list.AddPolygon(line, Color::White());                       // fewer than three points: nothing
    list.AddSpritePolygon(arrow, points, line, Color::White());  // mismatched fractions: nothing
    EXPECT_EQ(list.Commands().size(), 1u);
}

TEST_F(DrawListTest, NestedClipsIntersectAndPopBackOut) {
    list.PushClip({0, 0, 100, 100});
    // This one spans 50 to 150 on both axes. Cut by the outer clip, which ends at 100, it leaves a
    // 50 x 50 square at (50, 50).
    list.PushClip({50, 50, 100, 100});
    list.PopClip();
    list.PopClip();
    list.PopClip();  // one too many: nothing
    auto commands = list.Commands();
    // Two pushes and two pops record one command each, and the extra pop records none. A pop
    // records the clip that is in force again afterwards, and the last one has none to return to.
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
    // The first two rectangles share a command, and the textured sprite ends that batch. The last
    // rectangle cannot join the earlier batch, because it would then be drawn before the sprite.
    ASSERT_EQ(list.Commands().size(), 3u);
    const DrawList::Geometry& batch = list.GeometryAt(list.Commands()[0].index);
    EXPECT_EQ(batch.vertexCount, 8u);
    // A quad takes 4 vertices and 6 indices, so offset 6 is where the second quad's indices start.
    EXPECT_EQ(list.Indices()[batch.firstIndex + 6], 4);  // the second quad's indices count on from the first
}

TEST_F(DrawListTest, WithoutAnAtlasSpritesAreSkippedButPlainShapesDraw) {
    // Begins the frame again in place of the one from SetUp, this time with no atlas. Find still
    // works because the fixture holds the atlas itself.
    list.Begin(200, 200, Color::Black(), nullptr);
    list.AddSprite(Find("red"), {0, 0, 10, 10}, Color::White());
    list.AddSliced(Find("panel"), {0, 0, 10, 10}, Color::White());
    list.AddRect({0, 0, 10, 10}, Color::White());
    ASSERT_EQ(list.Commands().size(), 1u);
    EXPECT_EQ(list.Commands()[0].kind, DrawList::Kind::Geometry);
}

}  // namespace
}  // namespace engine
