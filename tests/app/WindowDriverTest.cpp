#include "app/WindowDriver.h"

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
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        EngineFixture::SetUp();
        _events = SpawnWith<ApplicationEvents>("Events");
    }
    void TearDown() override {
        EngineFixture::TearDown();
        engine::Screen::SetSize(540, 960);
    }

    static void Push(const WindowDriver& driver, SDL_WindowEventID kind) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(kind);
        event.window.windowID = SDL_GetWindowID(driver.Window());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    ApplicationEvents* _events = nullptr;
};

TEST_F(WindowDriverTest, OpensAtTheAskedSizeAndSizesTheScreen) {
    WindowDriver driver(WindowSize{300, 500});

    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();
    EXPECT_TRUE(driver.Problem().empty());
    EXPECT_EQ(engine::Screen::Width(), 300);
    EXPECT_EQ(engine::Screen::Height(), 500);
}

TEST_F(WindowDriverTest, WindowEventsReachTheApplicationAndClosingQuits) {
    WindowDriver driver(WindowSize{});
    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();
    Push(driver, SDL_WINDOWEVENT_FOCUS_LOST);
    Push(driver, SDL_WINDOWEVENT_MINIMIZED);
    Push(driver, SDL_WINDOWEVENT_RESTORED);
    Push(driver, SDL_WINDOWEVENT_FOCUS_GAINED);
    Push(driver, SDL_WINDOWEVENT_CLOSE);

    EXPECT_TRUE(driver.RunUntilQuit(60.0));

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
    engine::InputQueue::Clear();
    mouse(SDL_MOUSEBUTTONDOWN, 10, 20, SDL_BUTTON_LEFT);
    mouse(SDL_MOUSEMOTION, 30, 40, 0);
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
    EXPECT_EQ(events[0].position.x, 10.0f);
    EXPECT_EQ(events[0].position.y, 20.0f);
    EXPECT_EQ(events[2].position.x, 70.0f);
    EXPECT_EQ(events[2].position.y, 80.0f);
}

TEST_F(WindowDriverTest, StopsWhenTheTimeIsUpAndQuitsAsTheApplicationDoes) {
    WindowDriver driver(WindowSize{});
    ASSERT_TRUE(driver.IsOpen()) << driver.Problem();

    EXPECT_FALSE(driver.RunUntilQuit(0.05));

    EXPECT_GE(_events->frames, 1);
    EXPECT_GE(engine::Time::UnscaledElapsedTime(), 0.05 - 1e-9);
    EXPECT_TRUE(engine::Application::IsQuitting());
    EXPECT_EQ(_events->seen, std::vector<std::string>{"quit"});
}

}  // namespace
}  // namespace app
