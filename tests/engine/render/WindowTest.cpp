/*
 * Feeds made-up SDL events to a Window and checks what comes out: pointer events in Input, pause,
 * focus and quit state in Application, and the pixels of an offscreen surface. The helpers just
 * queue events in SDL; PollEvents drains that queue, and Frame then begins an input frame and
 * reads the pointers. Input and Application are shared by the whole process, so the fixture resets
 * them around each test.
 */
#include "render/Window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "core/Application.h"
#include "core/Input.h"
#include "render/GlesRenderer.h"
#include "render/Image.h"

using namespace Engine;

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        WindowSettings s;
        s.width = 270;
        s.height = 480;
        s.framePacing = false;
        window = std::make_unique<Window>(s);
        // Drains what SDL queued while the window opened and then empties Input, so that the event
        // counts in the tests cover their own events alone.
        window->PollEvents();
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        Application::Reset();
        Application::PauseChanged.Clear();
        Application::FocusChanged.Clear();
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        // SDL gives mouse events made from touches a special id, SDL_TOUCH_MOUSEID; 0 stands for a
        // real mouse.
        e.button.which = 0;
        Push(e);
    }
    // x and y are fractions of the window from 0 to 1, with y running down from the top.
    static void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        Push(e);
    }
    static void WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        Push(e);
    }
    std::vector<PointerEvent> Frame() {
        window->PollEvents();
        Input::BeginFrame();
        return Input::Events();
    }
    std::unique_ptr<Window> window;
};

// SDL counts y from the top and the engine from the bottom: a click at y 80 in a window 480 high
// arrives at 400. The finger at (0.5, 0.25) lands on x 0.5 * 270 = 135 and y 480 - 120 = 360.
TEST_F(WindowTest, MouseAndTouchesBecomePointersInBottomLeftPixels) {
    Mouse(SDL_MOUSEBUTTONDOWN, 20, 80);
    Mouse(SDL_MOUSEBUTTONUP, 30, 90);
    Finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 78, 0.25f, 0.5f);
    Finger(SDL_FINGERUP, 77, 0.5f, 0.25f);
    Finger(SDL_FINGERDOWN, 79, 1.f, 1.f);
    auto events = Frame();
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].type, PointerEventType::Down);
    EXPECT_EQ(events[0].pointerId, Window::MousePointerId);
    EXPECT_EQ(events[0].position, Vector2(20, 400));
    EXPECT_EQ(events[1].type, PointerEventType::Up);
    EXPECT_EQ(events[1].position, Vector2(30, 390));
    // SDL's finger ids 77 and 78 become the small ids 0 and 1. Lifting 77 frees 0, which finger 79
    // then receives.
    EXPECT_EQ(events[2].pointerId, 0);
    EXPECT_EQ(events[2].position, Vector2(135, 360));
    EXPECT_EQ(events[3].pointerId, 1);
    EXPECT_EQ(events[4].type, PointerEventType::Up);
    EXPECT_EQ(events[4].pointerId, 0);
    EXPECT_EQ(events[5].pointerId, 0) << "a freed touch id is used again";
    EXPECT_EQ(events[5].position, Vector2(270, 0));
}

// The second finger's down, motion and up are all dropped, so five SDL events leave two pointer
// events.
TEST_F(WindowTest, WithMultiTouchOffOnlyTheFirstTouchIsFollowed) {
    Input::SetMultiTouchEnabled(false);
    Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    Finger(SDL_FINGERDOWN, 2, 0.1f, 0.1f);
    Finger(SDL_FINGERMOTION, 2, 0.2f, 0.2f);
    Finger(SDL_FINGERUP, 2, 0.2f, 0.2f);
    Finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    auto events = Frame();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].type, PointerEventType::Down);
    EXPECT_EQ(events[1].type, PointerEventType::Up);
    EXPECT_EQ(events[1].pointerId, events[0].pointerId);
}

// Overlapping causes must not repeat a notification: four window events give one pause and one
// resume, and one loss and one gain of focus.
TEST_F(WindowTest, MinimisingOrLosingFocusPausesTheApplicationAndQuitAsksItToEnd) {
    std::vector<bool> pauses, focus;
    Engine::Connection pausing = Application::PauseChanged.Add([&](bool p) { pauses.push_back(p); });
    Engine::Connection focusing = Application::FocusChanged.Add([&](bool f) { focus.push_back(f); });
    WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    WindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised
    WindowEvent(SDL_WINDOWEVENT_RESTORED);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Push(quit);
    window->PollEvents();
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_TRUE(Application::QuitRequested());

    Application::SetVSyncCount(0);
    // The count is set on Application; the window has taken it over once OnRender has run.
    window->OnRender();
    EXPECT_EQ(window->VSyncCount(), 0);
}

TEST_F(WindowTest, AnOffscreenWindowKeepsTheSizeOfItsSurface) {
    ASSERT_TRUE(window->IsOffscreen());
    int resized = 0;
    Engine::Connection resizing = window->Resized.Add([&](int, int) { ++resized; });
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 300, 500);
    window->PollEvents();
    EXPECT_EQ(resized, 0);
    EXPECT_EQ(window->GetRenderer().Width(), 270);
    RenderFrame frame;
    frame.camera.clearColor = {0, 1, 0, 1};
    // Without the skybox and with nothing added to the frame, the clear colour fills the picture.
    // A green pixel in column 269 then shows that the surface still reaches its full width of 270.
    frame.camera.clearWithSkybox = false;
    window->GetRenderer().Render(frame);
    Image img;
    ASSERT_TRUE(window->GetRenderer().ReadPixels(img));
    ASSERT_EQ(img.width, 270);
    EXPECT_EQ(img.GetPixel(269, 0), Color(0, 1, 0, 1));
}
