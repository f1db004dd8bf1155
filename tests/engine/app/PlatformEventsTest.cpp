/*
 * Feeds hand-built SDL events through the platform translation and checks the two places they come
 * out: the input state the game reads, and the requests (pause, quit, fullscreen, screenshot)
 * returned to the caller. The fixture's Feed translates a whole batch and then runs the input
 * phase once, so the events of one call count as one frame, and a press or release is checked
 * before the next Feed. Positions go through a shared PointerScale, which a test may alter before
 * feeding. The last test takes its event from SDL's real queue instead, through Wait.
 */
#include "engine/app/EngineWorld.h"
#include "engine/app/PlatformEvents.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/World.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// SDL events built by hand, fed through the translation and applied by the input phase.
class PlatformEventsTest : public testing::Test {
 protected:
  // The reference points into world_, so world_ has to be declared, and therefore built, before
  // input_.
  PlatformEventsTest() : input_(world_.GetSubsystem<InputSystem>()) {
    scale_.windowToPixels = glm::vec2(2.0f);  // a high-DPI window: 2 pixels per point
    scale_.drawable = glm::vec2(1080.0f, 1920.0f);
  }
  // Every event of the batch is translated into the same requests object before the input phase
  // applies what was queued.
  WindowRequests Feed(std::initializer_list<SDL_Event> events) {
    WindowRequests out;
    for (const SDL_Event& e : events) PlatformEvents::Translate(e, input_, scale_, out);
    input_.Input();
    return out;
  }
  static SDL_Event Key(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
  }
  // Takes the position in window points, not pixels. A `which` of SDL_TOUCH_MOUSEID marks a mouse
  // event that SDL made from a finger.
  static SDL_Event Button(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    e.button.which = which;
    return e;
  }
  // Here x and y are fractions of the window from 0 to 1, as SDL reports fingers, so they scale by
  // the drawable size and not by windowToPixels.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = id;
    return e;
  }
  const InputState& State() const { return input_.State(); }

  EngineWorld world_;
  InputSystem& input_;
  PointerScale scale_;
};

TEST_F(PlatformEventsTest, KeysMapByPositionRepeatsAreIgnoredF11AndF12AreWindowRequests) {
  WindowRequests r = Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_0),
                           Key(SDL_KEYDOWN, SDL_SCANCODE_F11), Key(SDL_KEYDOWN, SDL_SCANCODE_F12)});
  EXPECT_TRUE(State().GetKeyDown(KeyCode::W));
  EXPECT_TRUE(State().GetKeyDown(KeyCode::Num0));
  EXPECT_TRUE(r.toggleFullscreen);
  EXPECT_TRUE(r.screenshot);
  // W is released in this second frame while 0 gets no key-up event, so 0 must still read as held
  // below.
  r = Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_F11, true), Key(SDL_KEYUP, SDL_SCANCODE_W)});
  EXPECT_FALSE(r.toggleFullscreen) << "a held key's repeats are not presses";
  EXPECT_TRUE(State().GetKeyUp(KeyCode::W));
  EXPECT_TRUE(State().GetKey(KeyCode::Num0));
}

// A phone's back key arrives as SDL's AC_BACK scancode and reads as the engine's Back key.
TEST_F(PlatformEventsTest, ThePhonesBackKeyIsBack) {
  Feed({Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)});
  EXPECT_TRUE(State().GetKeyDown(KeyCode::Back));
  EXPECT_FALSE(State().GetKeyDown(KeyCode::Escape));
}

TEST_F(PlatformEventsTest, MouseInPixelsAndMouseMadeFromTouchIsDropped) {
  Feed({Button(SDL_MOUSEBUTTONDOWN, 100, 200)});
  EXPECT_TRUE(State().PointerDown());
  // 100 and 200 points at 2 pixels per point.
  EXPECT_EQ(State().PointerPosition(), glm::vec2(200, 400));
  Feed({Button(SDL_MOUSEBUTTONUP, 110, 210)});
  EXPECT_TRUE(State().PointerUp());

  // The same touch arrives twice, as SDL can deliver it: once as a made-up mouse press and once as
  // the finger itself.
  Feed({Button(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f)});
  ASSERT_EQ(State().TouchCount(), 1) << "the finger once, not again as a mouse press";
  EXPECT_EQ(State().GetTouch(0).id, 7);
  // 0.5 of 1080 is 540 and 0.25 of 1920 is 480.
  EXPECT_EQ(State().GetTouch(0).position, glm::vec2(540, 480));
  EXPECT_FALSE(State().GetMouseButton(MouseButton::Left));
  Feed({Finger(SDL_FINGERUP, 7, 0.5f, 0.3f)});
  EXPECT_TRUE(State().PointerUp());
}

// In a letterboxed window the game's screen starts at the column's left edge: a press there is at
// x 0, and a finger is placed the same way.
TEST_F(PlatformEventsTest, PointersCountFromTheCornerOfALetterboxedView) {
  // The view starts 656 pixels in, which is 328 points at 2 pixels per point. A press at 328
  // therefore gives 656 - 656 = 0, and a finger half way across gives 960 - 656 = 304.
  scale_.viewOrigin = glm::vec2(656, 0);
  scale_.drawable = glm::vec2(1920, 1080);
  Feed({Button(SDL_MOUSEBUTTONDOWN, 328, 100)});
  EXPECT_EQ(State().PointerPosition(), glm::vec2(0, 200));
  Feed({Button(SDL_MOUSEBUTTONUP, 328, 100), Finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f)});
  ASSERT_EQ(State().TouchCount(), 1);
  EXPECT_EQ(State().GetTouch(0).position, glm::vec2(304, 540));
}

TEST_F(PlatformEventsTest, FocusAndMinimisePauseClosingQuits) {
  // The pause request has three states: true pauses, false resumes, and no value leaves things as
  // they are, which is what a mere move of the window must give.
  const std::pair<SDL_WindowEventID, std::optional<bool>> cases[] = {
      {SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_MINIMIZED, true},     {SDL_WINDOWEVENT_FOCUS_GAINED, false},
      {SDL_WINDOWEVENT_RESTORED, false},  {SDL_WINDOWEVENT_MOVED, std::nullopt},
  };
  for (const auto& [event, pause] : cases) EXPECT_EQ(Feed({Window(event)}).pause, pause) << int(event);
  EXPECT_TRUE(Feed({Window(SDL_WINDOWEVENT_CLOSE)}).quit);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_TRUE(Feed({quit}).quit);
}

// The paused loop sleeps in Wait and wakes for an event pushed from elsewhere; with none it
// returns empty after its timeout.
TEST_F(PlatformEventsTest, WaitSleepsUntilAnEventArrives) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  // An event left in the queue by earlier code would end the first wait early or bring a request
  // of its own.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  EXPECT_FALSE(PlatformEvents::Wait(input_, scale_, 10).pause.has_value());
  std::thread platform([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    SDL_Event e = Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    SDL_PushEvent(&e);
  });
  // The timeout is far longer than the 50 ms delay, so a wait that missed the event would come
  // back with no pause value and fail the check below.
  const WindowRequests r = PlatformEvents::Wait(input_, scale_, 10000);
  platform.join();
  EXPECT_EQ(r.pause, false);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace engine
