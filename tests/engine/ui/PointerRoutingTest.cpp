// Which element a press reaches: hit tests of buttons, drawing order (siblings, canvas sort
// order), interactable and raycast-blocking canvas groups, the joystick staying idle under a
// button, and taps on named elements from input scripts.
#include "UiFixture.h"
#include "engine/app/EngineWorld.h"
#include "engine/input/InputScript.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace engine {
namespace {

// Places real elements at known spots and drives them with the fixture's press, move and release
// calls. Positions start at the top left with y growing downwards, and a Box is measured from its
// parent's corner, so a child at {100, 100} in a panel at {0, 1200} starts at {100, 1300}.
class PointerRoutingTest : public UiFixture {
 protected:
  // The Image is needed as well as the Button, since the graphic is what a press hits:
  // HiddenElementsTakeNoPresses turns off its raycastTarget and the button stops catching taps.
  // The handler keeps the raw clicks pointer, so the counter has to stay alive while the button
  // can still be clicked.
  Button* MakeButton(Object* parent, const std::string& name, glm::vec2 min, glm::vec2 size, int* clicks) {
    RectTransform* r = Box(parent, name, min, size);
    r->GetObject().AddComponent<Image>();
    auto* b = r->GetObject().AddComponent<Button>();
    b->onClick.Add([clicks] { ++*clicks; });
    return b;
  }
  Joystick* MakeJoystick(Object* canvas) {
    RectTransform* area = Box(canvas, "JoystickArea", {0, 960}, {1080, 960});
    return area->GetObject().AddComponent<Joystick>();
  }
};

TEST_F(PointerRoutingTest, ButtonClicksOnlyForAPressReleasedOverIt) {
  Object* canvas = MakeCanvas();
  int clicks = 0;
  MakeButton(canvas, "Buy", {100, 100}, {200, 100}, &clicks);
  struct Case {
    const char* what;
    glm::vec2 press, release;
    int clicks;
  };
  // The button spans x 100 to 300. Its near edge counts as inside and its far edge as outside, so
  // a neighbour starting at 300 would not share a press with it. A click needs both ends over the
  // button, and the last two cases each miss one of them.
  const Case cases[] = {
      {"inside", {150, 150}, {160, 150}, 1},
      {"left edge is in", {100, 150}, {100, 150}, 1},
      {"right edge is out", {300, 150}, {300, 150}, 0},
      {"slid off before release", {150, 150}, {400, 150}, 0},
      {"pressed beside, released on it", {400, 150}, {150, 150}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clicks = 0;
    Press(c.press);
    MoveTo(c.release);
    Release(c.release);
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST_F(PointerRoutingTest, PressedButtonIsTintedAndDisabledOneIsNotClickable) {
  Object* canvas = MakeCanvas();
  int clicks = 0;
  Button* button = MakeButton(canvas, "Buy", {100, 100}, {200, 100}, &clicks);
  Image* image = button->GetComponent<Image>();
  Press({150, 150});
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(image->DrawColor(1.0f).r, button->pressedColor.r);
  Release({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->DrawColor(1.0f).r, button->normalColor.r);

  button->interactable = false;
  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(image->DrawColor(1.0f).a, button->disabledColor.a);
}

// OnAnyClick is the one place a tap sound listens: raised for every button's click, before the
// button's own handlers, and never for a press a disabled button refuses.
TEST_F(PointerRoutingTest, EveryClickIsAnnouncedOnceBeforeTheButtonsOwnHandlers) {
  Object* canvas = MakeCanvas();
  int clicks = 0;
  Button* buy = MakeButton(canvas, "Buy", {100, 100}, {200, 100}, &clicks);
  Button* sell = MakeButton(canvas, "Sell", {100, 400}, {200, 100}, &clicks);
  std::vector<std::string> heard;
  // The event belongs to the class, not to a button of this test, so the connection is scoped: a
  // handler left behind would hold references to dead locals. It reads clicks while it runs, and a
  // zero there shows that the button's own handler has not counted yet.
  ScopedConnection any = Button::OnAnyClick.Add(
      [&](Button& b) { heard.push_back(b.GetObject().Name() + (clicks == 0 ? " first" : " after its own")); });
  Tap({150, 150});
  // Both buttons share the counter, so it goes back to zero before the next click; left at 1, the
  // entry would read "Sell after its own".
  clicks = 0;
  Tap({150, 450});
  sell->interactable = false;
  Tap({150, 450});
  clicks = 0;
  buy->Click();  // a click from code too
  EXPECT_EQ(heard, (std::vector<std::string>{"Buy first", "Sell first", "Buy first"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, LaterSiblingsAndHigherCanvasesAreOnTop) {
  // The front canvas is created first but has sort order 5 against 0, so going by creation order
  // would put it underneath and fail the test.
  Object* front = MakeCanvas(5, "Front");
  Object* back = MakeCanvas(0, "Back");
  int backClicks = 0, firstClicks = 0, secondClicks = 0, frontClicks = 0;
  MakeButton(back, "Under", {0, 0}, {500, 500}, &backClicks);
  MakeButton(back, "First", {100, 100}, {200, 200}, &firstClicks);
  MakeButton(back, "Second", {150, 150}, {200, 200}, &secondClicks);
  MakeButton(front, "Front", {400, 400}, {200, 200}, &frontClicks);

  Tap({175, 175});  // First and Second overlap: the later sibling wins
  EXPECT_EQ(secondClicks, 1);
  EXPECT_EQ(firstClicks, 0);
  Tap({120, 120});
  EXPECT_EQ(firstClicks, 1);
  Tap({450, 450});  // Under is there too, but the front canvas was sorted above it
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  Tap({20, 20});
  EXPECT_EQ(backClicks, 1);
}

TEST_F(PointerRoutingTest, JoystickDoesNotStartUnderAButton) {
  Object* canvas = MakeCanvas();
  Joystick* joystick = MakeJoystick(canvas);
  int clicks = 0;
  MakeButton(canvas, "Jump", {800, 1600}, {200, 200}, &clicks);
  int pressed = 0;
  joystick->OnPressed().Add([&] { ++pressed; });

  // The button covers x 800 to 1000 and y 1600 to 1800, inside the joystick's area. The move to y
  // 1500 leaves the button but not the area, so this also checks that the joystick does not take
  // over a press that began on the button.
  Press({900, 1700});
  EXPECT_TRUE(ui.PointerClaimed());
  MoveTo({900, 1500});
  EXPECT_FALSE(joystick->Held());
  Release({900, 1500});
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(clicks, 0);  // slid off the button

  Press({300, 1500});
  EXPECT_FALSE(ui.PointerClaimed());
  EXPECT_TRUE(joystick->Held());
  MoveTo({300, 1200});  // 300 units up: beyond the range, full push
  // An upward push gives a positive y although the pointer's own y falls from 1500 to 1200, and
  // the length stops at 1.
  EXPECT_NEAR(joystick->Direction().y, 1.0f, 1e-4f);
  EXPECT_NEAR(joystick->Direction().x, 0.0f, 1e-4f);
  Release({300, 1200});
  EXPECT_EQ(pressed, 1);
  EXPECT_FALSE(joystick->Held());
  EXPECT_EQ(joystick->Direction(), glm::vec2(0.0f));
}

TEST_F(PointerRoutingTest, CanvasGroupsStopClicksOrLetPressesThrough) {
  Object* canvas = MakeCanvas();
  Joystick* joystick = MakeJoystick(canvas);
  // Created after the joystick, the panel lies over it. The button lands at {100, 1300} to {400,
  // 1500}, so onButton is over both the button and the joystick's area.
  RectTransform* panel = Box(canvas, "Panel", {0, 1200}, {1080, 400});
  auto* group = panel->GetObject().AddComponent<CanvasGroup>();
  int clicks = 0;
  MakeButton(&panel->GetObject(), "Buy", {100, 100}, {300, 200}, &clicks);
  const glm::vec2 onButton{200, 1350};

  group->interactable = false;  // still blocks: the press lands but does nothing
  Tap(onButton);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(joystick->Held());

  group->interactable = true;
  group->blocksRaycasts = false;  // the press falls through to the joystick behind
  Press(onButton);
  EXPECT_TRUE(joystick->Held());
  Release(onButton);
  EXPECT_EQ(clicks, 0);

  group->blocksRaycasts = true;
  Tap(onButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, HiddenElementsTakeNoPresses) {
  Object* canvas = MakeCanvas();
  int under = 0, over = 0;
  // Both buttons fill the same rectangle, so the counter that moves tells which was hit; Over, the
  // later sibling, would win if it could be hit.
  MakeButton(canvas, "Under", {100, 100}, {200, 200}, &under);
  Button* top = MakeButton(canvas, "Over", {100, 100}, {200, 200}, &over);
  top->GetObject().SetActive(false);
  Tap({150, 150});
  EXPECT_EQ(under, 1);
  top->GetObject().SetActive(true);
  top->GetComponent<Image>()->raycastTarget = false;  // visible, but not a target
  Tap({150, 150});
  EXPECT_EQ(under, 2);
  EXPECT_EQ(over, 0);
}

TEST_F(PointerRoutingTest, InputScriptTapsANamedButtonAtAnyScreenSize) {
  // The first screen is 9 by 16 and the second a taller 9 by 20, so the button's place in pixels
  // differs and the script has to find it by name.
  for (glm::ivec2 screen : {glm::ivec2(540, 960), glm::ivec2(1080, 2400)}) {
    SCOPED_TRACE(screen.x);
    EngineWorld local;
    auto& in = local.GetSubsystem<InputSystem>();
    auto& localUi = local.GetSubsystem<UiSystem>();
    localUi.UseResources(SharedResources());
    in.Screen() = {screen.x, screen.y};
    Object* canvas = local.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* r = local.CreateObject("UpgradeButton", canvas)->AddComponent<RectTransform>();
    r->anchorMin = r->anchorMax = {0.5f, 1.0f};  // bottom centre, so the position depends on the height
    r->anchoredPosition = {0, -200};
    r->sizeDelta = {300, 120};
    r->GetObject().AddComponent<Image>();
    int clicks = 0;
    r->GetObject().AddComponent<Button>()->onClick.Add([&] { ++clicks; });
    std::string error;
    auto script = InputScript::Parse(R"({"entries": [{"frame": 2, "tap": "UpgradeButton"}]})", "tap.json", error);
    ASSERT_TRUE(script) << error;
    in.PlayScript(*script);
    // The tap is due at frame 2; five frames leave time for the press and the release that make up
    // a click.
    local.RunFrames(5);
    EXPECT_EQ(clicks, 1);
  }
}

}  // namespace
}  // namespace engine
