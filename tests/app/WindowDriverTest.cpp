/*
 * Opens real SDL windows on the dummy driver and checks how WindowDriver fits the game into them,
 * passes on window and mouse events, and ends a run. Tests push their events into SDL's queue
 * first, with the close last, and then call RunUntilQuit, which works through them in order. The
 * results are read afterwards from the Screen size, the engine's input queue and a component that
 * notes application events. The 60 s limit is thus only a fallback wherever a close is queued.
 */
#include "app/WindowDriver.h"

#include "engine/render/SdlRenderer.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Screen.h"
#include "engine/runtime/testing/EngineFixture.h"
#include "engine/widgets/InputQueue.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace app {
namespace {

// Records the application events it is told about, in order.
class ApplicationEvents final : public engine::Component {
public:
    void Update() override { ++frames; }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }

    std::vector<std::string> seen;
    int frames = 0;
};

// A window on SDL's dummy video driver, which needs no display (the offscreen one leaks in EGL).
class WindowDriverTest : public engine::test::EngineFixture {
protected:
    // The driver name must be in the environment before SDL starts its video part, hence before
    // any test creates a WindowDriver.
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        _events = SpawnWith<ApplicationEvents>("Events");
    }
    // A driver changes the global Screen size, so it is put back to 540x960 for the tests that
    // follow.
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Screen::SetSize(540, 960);
    }

    static void Push(const WindowDriver& driver, SDL_WindowEventID kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(kind);
        // The event carries this window's id, as a real one would, so the driver has to be open
        // before the call.
        event.window.windowID = SDL_GetWindowID(driver.Window());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    ApplicationEvents* _events = nullptr;
};

TEST_F(WindowDriverTest, OpensAtTheAskedSizeAndSizesTheScreenToTheFittedGame) {
    WindowDriver driver(WindowSize{300, 500});

    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();
    EXPECT_TRUE(driver.Problem().empty());
    EXPECT_EQ(driver.Fit().SurfaceWidth(), 300);
    EXPECT_EQ(driver.Fit().SurfaceHeight(), 500);
    // The picture keeps the game's 9:16 shape: at a height of 500 the width is 281.25, taken as
    // 281, and the 19 columns left over put it at x = 9.
    EXPECT_EQ(driver.Fit().Picture(), (engine::PixelRect{9, 0, 281, 500}));
    EXPECT_EQ(engine::Screen::Width(), 281);
    EXPECT_EQ(engine::Screen::Height(), 500);
}

TEST_F(WindowDriverTest, AWindowOfAnotherShapeDrawsTheGameBetweenBarsAndRefitsWhenResized) {
    const engine::Pixel bars{232, 69, 107, 255};
    WindowDriver driver(WindowSize{540, 960}, bars);
    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();
    SDL_SetWindowSize(driver.Window(), 1000, 600);
    // Queued behind the resize, so the run refits the game before it sees the close.
    Push(driver, SDL_WINDOWEVENT_CLOSE);

    driver.RunUntilQuit(60.0);
    // 600 * 9 / 16 = 337.5, here 338 columns; half of the remaining 662 is 331, the left edge.
    ASSERT_EQ(driver.Fit().Picture(), (engine::PixelRect{331, 0, 338, 600}));
    EXPECT_EQ(engine::Screen::Width(), 338);
    EXPECT_EQ(engine::Screen::Height(), 600);
    driver.Renderer()->RenderFrame();
    engine::Image frame = static_cast<engine::SdlRenderer*>(driver.Renderer())->ReadPixels();

    ASSERT_EQ(frame.Width(), 1000);
    ASSERT_EQ(frame.Height(), 600);
    // The columns on both sides of each edge are tested: the bars are 0 to 330 and 669 to 999, the
    // game 331 to 668. The second loop relies on the bar colour not occurring in the game's
    // picture at those points.
    for (int x : {0, 330, 669, 999}) EXPECT_EQ(frame.At(x, 300), bars) << "column " << x << " is a bar";
    for (int x : {331, 500, 668}) EXPECT_NE(frame.At(x, 300), bars) << "column " << x << " is the game";
}

TEST_F(WindowDriverTest, WindowEventsReachTheApplicationAndClosingQuits) {
    WindowDriver driver(WindowSize{});
    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();
    Push(driver, SDL_WINDOWEVENT_FOCUS_LOST);
    Push(driver, SDL_WINDOWEVENT_MINIMIZED);
    Push(driver, SDL_WINDOWEVENT_RESTORED);
    Push(driver, SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(driver, SDL_WINDOWEVENT_CLOSE);

    // True means the window was closed; running out of time returns false, as the last test shows.
    EXPECT_TRUE(driver.RunUntilQuit(60.0));

    // Minimizing and restoring arrive as pause and resume, apart from the focus changes around
    // them, and closing adds the quit.
    EXPECT_EQ(_events->seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_EQ(_events->frames, 0) << "closing the window ends the run before another frame";
    EXPECT_FALSE(engine::Application::IsPaused());
}

TEST_F(WindowDriverTest, LeftButtonAndMotionBecomeThePointerInScreenPixels) {
    WindowDriver driver(WindowSize{});
    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();
    auto mouse = [](Uint32 type, int x, int y, Uint8 button) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.x = x;
            event.button.y = y;
            event.button.button = button;
        }
        SDL_PushEvent(&event);
    };
    // The queue is global, so anything already in it would be counted among the events taken
    // below.
    engine::InputQueue::Clear();
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT);
    mouse(SDL_MOUSEMOTION, 30, 40, 0);
    // Pressed in the middle of the left button's drag: it must neither add an event nor end the
    // drag.
    mouse(SDL_MOUSEBUTTONDOWN, 50, 60, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONUP, 70, 80, SDL_BUTTON_LEFT);
    Push(driver, SDL_WINDOWEVENT_CLOSE);

    driver.RunUntilQuit(60.0);

    std::vector<engine::PointerEvent> events;
    engine::InputQueue::TakeAll(events);
    ASSERT_EQ(events.size(), 3u) << "the right button is not the pointer";
    EXPECT_EQ(events[0].kind, engine::PointerKind::Down);
    EXPECT_EQ(events[1].kind, engine::PointerKind::Move);
    EXPECT_EQ(events[2].kind, engine::PointerKind::Up);
    // At the default window size the expected positions equal the window's, so neither an offset
    // nor a flip of y is applied here.
    EXPECT_EQ(events[0].position.x, 10.0f);
    EXPECT_EQ(events[0].position.y, 20.0f);
    EXPECT_EQ(events[2].position.x, 70.0f);
    EXPECT_EQ(events[2].position.y, 80.0f);
}

struct PointerStep {
    Uint32 type;
    int x;
    int y;
};

struct FittedPointerCase {
    const char* name;
    std::vector<PointerStep> steps;                  // mouse events in a 1000x600 window
    std::vector<engine::PointerEvent> reachesGame;  // what the game is told, in its 338x600 pixels
};

class WindowDriverPointerTest : public WindowDriverTest,
                                public testing::WithParamInterface<FittedPointerCase> {};

TEST_P(WindowDriverPointerTest, ThePointerGoesThroughTheFitAndABarPressesNothing) {
    WindowDriver driver(WindowSize{1000, 600});
    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();
    engine::InputQueue::Clear();
    for (const PointerStep& step : GetParam().steps) {
        SDL_Event event{};
        event.type = step.type;
        if (step.type == SDL_MOUSEMOTION) {
            event.motion.x = step.x;
            event.motion.y = step.y;
        } else {
            // Every button step is a left one, so an event missing from the result was dropped for
            // its place and not for its button.
            event.button.x = step.x;
            event.button.y = step.y;
            event.button.button = SDL_BUTTON_LEFT;
        }
        SDL_PushEvent(&event);
    }
    Push(driver, SDL_WINDOWEVENT_CLOSE);

    driver.RunUntilQuit(60.0);

    std::vector<engine::PointerEvent> events;
    engine::InputQueue::TakeAll(events);
    const std::vector<engine::PointerEvent>& expected = GetParam().reachesGame;
    // Stops the test on a different count, which keeps the loop from indexing past the end of the
    // expected list.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << "event " << i;
        EXPECT_EQ(events[i].position.x, expected[i].position.x) << "event " << i;
        EXPECT_EQ(events[i].position.y, expected[i].position.y) << "event " << i;
    }
}

constexpr Uint32 kDown = SDL_MOUSEBUTTONDOWN;
constexpr Uint32 kUp = SDL_MOUSEBUTTONUP;
constexpr Uint32 kMove = SDL_MOUSEMOTION;
using engine::PointerKind;

// The picture starts at x = 331 and fills the height, so x = 500 becomes 169 and y stays. A press
// on a bar is dropped together with its release, though a move over the game still counts. A drag
// begun on the game goes on over the bars, held at the edge: 950 becomes 337.5 and 20 becomes 0.
// The case names become test names, so they must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Landscape1000x600, WindowDriverPointerTest,
    testing::Values(
        FittedPointerCase{"TapOnTheGame",
                          {{kDown, 500, 300}, {kUp, 501, 302}},
                          {{PointerKind::Down, {169, 300}}, {PointerKind::Up, {170, 302}}}},
        FittedPointerCase{"TapOnABar", {{kDown, 100, 300}, {kMove, 120, 310}, {kUp, 100, 300}}, {}},
        FittedPointerCase{"PressOnABarDraggedOntoTheGame",
                          {{kDown, 900, 300}, {kMove, 500, 300}, {kUp, 500, 300}},
                          {{PointerKind::Move, {169, 300}}}},
        FittedPointerCase{"DragFromTheGameOntoABarEndsAtTheEdge",
                          {{kDown, 400, 100}, {kMove, 950, 120}, {kUp, 20, 130}},
                          {{PointerKind::Down, {69, 100}},
                           {PointerKind::Move, {337.5f, 120}},
                           {PointerKind::Up, {0, 130}}}}),
    [](const testing::TestParamInfo<FittedPointerCase>& info) { return std::string(info.param.name); });

TEST_F(WindowDriverTest, StopsWhenTheTimeIsUpAndQuitsAsTheApplicationDoes) {
    WindowDriver driver(WindowSize{});
    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();

    // No close is queued here, so only the time limit can end the run, and at least one frame has
    // to pass.
    EXPECT_FALSE(driver.RunUntilQuit(0.05));

    EXPECT_GE(_events->frames, 1);
    // The small tolerance allows for rounding when frame times are summed.
    EXPECT_GE(engine::Time::UnscaledElapsedTime(), 0.05 - 1e-9);
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_EQ(_events->seen, std::vector<std::string>{"quit"});
}

}  // namespace
}  // namespace app
