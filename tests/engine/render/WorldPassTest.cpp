/*
 * Checks what the world pass records for a frame, without drawing any pixels. Tests spawn
 * components in front of the fixture's camera, and Build() has a NullRenderer turn them into a
 * DrawList. Each command in the list has a kind and an index into the storage for that kind, so a
 * test reads the command first and then looks up the sprite, geometry or text behind it. Sorting
 * layers, the main atlas and the canvas pass are static and are reset after each test.
 */
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/Transform.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/Canvas.h"
#include "tests/engine/render/TestAtlas.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Pixel positions come out of float maths: a thousandth of a pixel is plenty.
void ExpectNear(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A 540 x 960 frame under a camera at the origin showing 100 pixels per world unit, so world (0, 0)
// is pixel (270, 480).
class WorldPassTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        SpriteAtlas::SetMain(test::MakeTestAtlas());
        GameObject* object = Spawn("Main Camera");
        // Sprites at z 0 are 10 units in front of the camera, and a larger z is farther away.
        object->GetTransform()->SetPosition({0, 0, -10});
        camera = object->AddComponent<Camera>();
        // The size is half the visible height: 960 pixels over 9.6 units gives 100 pixels per
        // unit.
        camera->SetOrthographicSize(4.8f);
        camera->SetBackgroundColor(Color::FromBytes(10, 20, 30));
    }
    void TearDown() override {
        SpriteAtlas::SetMain(nullptr);
        // Some tests replace the layer list, and the names left in it decide how sprites sort, so
        // it goes back to the single default layer.
        Canvas::SetSortingLayers({"Default"});
        Renderer::SetCanvasPass({});
        EngineFixture::TearDown();
    }

    SpriteRenderer* Sprite(const std::string& name, Vector3 position, const std::string& sprite = "white") {
        auto* renderer = SpawnWith<SpriteRenderer>(name, sprite);
        renderer->GetTransform()->SetPosition(position);
        return renderer;
    }
    // Refills the same list, so a reference taken from it belongs to the frame it was read from.
    // Fetch it again after another Build().
    const DrawList& Build() {
        frame.BuildFrame(list, 540, 960);
        return list;
    }
    // The red channel of each sprite drawn, in order: tests tell sprites apart by it.
    std::vector<int> DrawnReds() {
        std::vector<int> reds;
        for (const DrawList::Command& command : Build().Commands()) {
            // The index counts within the sprites, not within the commands, so it is valid here
            // only because the kind was checked first.
            if (command.kind == DrawList::Kind::Sprite) reds.push_back(list.SpriteAt(command.index).color.r);
        }
        return reds;
    }

    Camera* camera = nullptr;
    NullRenderer frame;
    DrawList list;
};

TEST_F(WorldPassTest, SortsByLayerThenOrderThenDistanceThenCreation) {
    Canvas::SetSortingLayers({"Background", "Default", "Foreground"});
    struct Case {
        const char* layer;
        int order;
        float z;
        int red;
    };
    // Listed out of order on purpose. Each red value is the place the sprite should take when
    // drawn, counted from 1.
    const Case cases[] = {
        {"Foreground", 0, 0, 7}, {"Default", 5, 0, 5}, {"Default", 0, 0, 3},     {"Default", 0, 2, 2},
        {"Background", 9, 0, 1}, {"Default", 0, 0, 4}, {"Foreground", -1, 0, 6},
    };
    for (const Case& c : cases) {
        SpriteRenderer* sprite = Sprite("S", {0, 0, c.z});
        sprite->SetSortingLayerName(c.layer);
        sprite->SetSortingOrder(c.order);
        sprite->SetColor(Color::FromBytes(c.red, 0, 0));
    }
    // The background sprite comes first despite its order of 9, because the layer outranks the
    // order. In the default layer at order 0, red 2 is drawn before 3 and 4 because at z 2 it is
    // farther away. Reds 3 and 4 tie on everything, so the one created first stays first. Order -1
    // puts 6 ahead of 7.
    EXPECT_EQ(DrawnReds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(list.ClearColor(), Color::FromBytes(10, 20, 30));
}

TEST_F(WorldPassTest, UnknownLayersSortAsTheFirstLayer) {
    Canvas::SetSortingLayers({"Back", "Default"});
    Sprite("A", {}, "white")->SetColor(Color::FromBytes(3, 0, 0));
    SpriteRenderer* odd = Sprite("B", {});
    // Counted as "Back", the first layer, its order of 1 puts it after "C" at order 0 but still
    // before "A" in the later layer.
    odd->SetSortingLayerName("Nowhere");
    odd->SetSortingOrder(1);
    odd->SetColor(Color::FromBytes(2, 0, 0));
    SpriteRenderer* back = Sprite("C", {});
    back->SetSortingLayerName("Back");
    back->SetColor(Color::FromBytes(1, 0, 0));
    EXPECT_EQ(DrawnReds(), (std::vector<int>{1, 2, 3}));
}

TEST_F(WorldPassTest, SkipsWhatCannotBeSeen) {
    Sprite("Shown", {0, 0, 0})->SetColor(Color::FromBytes(1, 0, 0));
    Sprite("Disabled", {})->SetEnabled(false);
    Sprite("Inactive", {})->GetGameObject()->SetActive(false);
    // The camera shows 2.7 units to either side, so a sprite one unit wide at x 20 is well out of
    // view.
    Sprite("Far off", {20, 0, 0});
    Sprite("Missing sprite", {}, "nothing");
    Sprite("Transparent", {})->SetColor(Color::Clear());
    // Each of the other sprites has one reason to be left out, and any that got through would add
    // an entry here.
    EXPECT_EQ(DrawnReds(), (std::vector<int>{1}));

    camera->SetEnabled(false);  // no camera: the background alone
    EXPECT_EQ(DrawnReds(), (std::vector<int>{}));
    // Without an active camera its background colour isn't used either, and the clear colour falls
    // back to black.
    EXPECT_EQ(list.ClearColor(), Color::Black());
}

TEST_F(WorldPassTest, SpritesLandWhereTheCameraSeesThem) {
    SpriteRenderer* arrow = Sprite("Arrow", {1, 2, 0}, "arrow");
    Build();
    ASSERT_EQ(list.Commands().size(), 1u);
    const DrawList::SpriteQuad& quad = list.SpriteAt(0);
    // World (1, 2) is pixel (370, 280), since y points up in the world and down on screen. The
    // pivot sits there, so the left edge is 370 and the top is 280 - 25 = 255.
    ExpectNear(quad.dest, Rect{370, 255, 100, 50});  // pivot on the left edge, centred vertically
    // Measured from the quad's own top-left corner, this is the pivot, the point the quad turns
    // about.
    ExpectNear(quad.centre, Vector2{0, 25});
    EXPECT_EQ(quad.angle, 0.0f);

    // Turned a quarter anticlockwise in the world (clockwise -90 on screen), doubled, flipped.
    arrow->GetTransform()->SetRotation(90.0f);
    arrow->GetTransform()->SetLocalScale({2, 2, 1});
    arrow->SetFlipX(true);
    Build();
    const DrawList::SpriteQuad& turned = list.SpriteAt(0);
    // The rectangle is given before turning. Doubled, it is 200 x 100, and the flip moves the
    // pivot to its right edge, so it starts at 370 - 200 = 170 and 280 - 50 = 230.
    ExpectNear(turned.dest, Rect{170, 230, 200, 100});  // mirrored about its pivot
    ExpectNear(turned.centre, Vector2{200, 50});
    EXPECT_FLOAT_EQ(turned.angle, -90.0f);
    EXPECT_TRUE(turned.flipX);

    arrow->GetTransform()->SetLocalScale({-2, 2, 1});  // a negative scale undoes the flip
    Build();
    // The flag combines the sign of the scale with the flip setting, and two mirrorings cancel
    // out.
    EXPECT_FALSE(list.SpriteAt(0).flipX);
}

TEST_F(WorldPassTest, SlicedSpritesKeepTheirBordersAtAnySize) {
    SpriteRenderer* panel = Sprite("Panel", {0, 0, 0}, "panel");
    panel->SetDrawMode(SpriteDrawMode::Sliced);
    // In world units: 300 x 100 pixels on screen, centred on (270, 480), so the top-left corner is
    // at (120, 430).
    panel->SetSize({3.0f, 1.0f});
    Build();
    // Three rows of three pieces, recorded row by row: 0 is the top-left corner, 4 the middle and
    // 8 the bottom-right corner.
    ASSERT_EQ(list.Commands().size(), 9u);
    const DrawList::SpriteQuad& corner = list.SpriteAt(0);
    const DrawList::SpriteQuad& middle = list.SpriteAt(4);
    ExpectNear(corner.dest, Rect{120, 430, 10, 10});
    EXPECT_EQ(corner.source.width, 10);
    // The middle takes what the borders leave, 300 - 20 by 100 - 20 pixels. Its source is 60 - 20
    // = 40 pixels wide, so this piece is stretched while the corners keep their 10 x 10.
    ExpectNear(middle.dest, Rect{130, 440, 280, 80});
    EXPECT_EQ(middle.source.width, 40);
    ExpectNear(list.SpriteAt(8).dest, Rect{410, 520, 10, 10});
    EXPECT_FLOAT_EQ(panel->Size().x, 3.0f);
}

TEST_F(WorldPassTest, LinesTextAndParticlesBecomeGeometryAndTextBlocks) {
    auto* line = SpawnWith<LineRenderer>("Line");
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->SetWidth(0.2f);
    // The rising orders 1, 2 and 3 fix the sequence of the commands, which the lookups below rely
    // on.
    line->SetSortingOrder(1);

    auto* text = SpawnWith<TextMesh>("Label", "12m");
    text->SetFontSize(5);  // half a unit: 50 px
    text->SetAnchor(TextAnchor::MiddleCenter);
    text->GetTransform()->SetPosition({0, -1, 0});
    text->SetSortingOrder(2);

    auto* sparks = SpawnWith<ParticleSystem>("Sparks");
    // Stopped before the burst, so that the three particles emitted by hand are the ones drawn.
    // With no speed they stay in view at the origin.
    sparks->Stop(true);
    sparks->SetStartSize(0.5f);
    sparks->SetStartSpeed(0.0f);
    sparks->Emit(3);
    sparks->SetSortingOrder(3);

    Build();
    ASSERT_EQ(list.Commands().size(), 3u);
    ASSERT_EQ(list.Commands()[0].kind, DrawList::Kind::Geometry);
    const DrawList::Geometry& strip = list.GeometryAt(list.Commands()[0].index);
    EXPECT_EQ(strip.vertexCount, 4u);
    EXPECT_FALSE(strip.textured);
    // The first two vertices lie on either side of the line at one end. A width of 0.2 units puts
    // them 20 pixels apart, and the absolute value leaves open which side comes first.
    float top = list.Vertices()[strip.firstVertex].y;
    float bottom = list.Vertices()[strip.firstVertex + 1].y;
    EXPECT_FLOAT_EQ(std::abs(top - bottom), 20.0f);

    ASSERT_EQ(list.Commands()[1].kind, DrawList::Kind::Text);
    const DrawList::TextBlock& block = list.TextAt(list.Commands()[1].index);
    EXPECT_EQ(block.text, "12m");
    EXPECT_EQ(block.options.pixelSize, 50);
    // One unit below the origin is 100 pixels further down, 480 + 100. The point is the anchor
    // itself, not the corner of the text.
    ExpectNear(block.point, Vector2{270, 580});
    EXPECT_EQ(block.anchor, TextAnchor::MiddleCenter);

    ASSERT_EQ(list.Commands()[2].kind, DrawList::Kind::Geometry);  // three particles batched as one
    // Four vertices for each of the three particles.
    EXPECT_EQ(list.GeometryAt(list.Commands()[2].index).vertexCount, 12u);
}

TEST_F(WorldPassTest, CanvasesDrawAfterTheWorld) {
    Sprite("World", {});
    // The callback adds to the same list as the world. Its rectangle is recorded as geometry,
    // which tells it apart from the sprite and shows that it came second.
    Renderer::SetCanvasPass([](DrawList& canvases) { canvases.AddRect({0, 0, 10, 10}, Color::White()); });
    Build();
    ASSERT_EQ(list.Commands().size(), 2u);
    EXPECT_EQ(list.Commands()[0].kind, DrawList::Kind::Sprite);
    EXPECT_EQ(list.Commands()[1].kind, DrawList::Kind::Geometry);
}

}  // namespace
}  // namespace engine
