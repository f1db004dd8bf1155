// The HUD, FPS panel and debug console templates load without errors and work once copied into
// a world: the coin, iron and gold counters show their pictures and amounts, the joystick owns the
// lower screen, the console mirrors the log, and the Backquote key shows the developer overlay: the
// console, the button panel a player can tap and the one frame-rate panel, clear of its buttons.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/CurrencyManager.h"
#include "game/utils/DebugCanvas.h"
#include "game/utils/DebugConsole.h"
#include "game/utils/FPSDisplay.h"

namespace KobResources::KobUtils {
namespace {

// Gives each test a fresh world with its UI resources loaded and a library over the source tree's
// content folder. Tests copy a template in, step the world and then look up its elements by path.
class UiTemplatesTest : public testing::Test {
 protected:
  UiTemplatesTest() : library(std::string(ORVANE_SOURCE_DIR) + "/content") {
    auto& ui = world.GetSubsystem<engine::UiSystem>();
    engine::UiResourcePaths paths;
    paths.contentDir = library.Dir();
    // The font comes from the system rather than from the content folder, so text measures may
    // differ between machines; the tests compare sizes with bounds, not exact numbers.
    paths.font = engine::Font::SystemUiFont();
    ui.LoadResources(paths);
  }
  // Puts a copy of the template at `path` into the world. Each load error becomes a non-fatal
  // failure, so all of them are listed, and a missing template gives nullptr, which callers must
  // check before using the result.
  engine::Object* Copy(const std::string& path) {
    std::vector<std::string> errors;
    engine::Object* source = library.GetTemplate(path, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return source ? world.Instantiate(*source) : nullptr;
  }

  // Presses and releases the key in separate steps, so the world runs one step with it down and
  // one with it up. Each call is therefore one complete press and advances the world by two steps.
  void Key(engine::KeyCode key) {
    input().Queue([key](engine::InputState& s) { s.KeyDown(key); });
    world.Step();
    input().Queue([key](engine::InputState& s) { s.KeyUp(key); });
    world.Step();
  }
  // A finger tap in the middle of the element, as a player would press it.
  void Tap(const engine::Object& element) {
    // The element must have a RectTransform, as the result is used unchecked. The tap lands at the
    // centre of its bounds: 100..200 across gives x = 150.
    const engine::Rect2D r = element.GetComponent<engine::RectTransform>()->ScreenBounds();
    const glm::vec2 p = (r.min + r.max) * 0.5f;
    input().Queue([p](engine::InputState& s) { s.TouchBegan(1, p); });
    world.Step();
    input().Queue([p](engine::InputState& s) { s.TouchEnded(1, p); });
    world.Step();
  }
  engine::InputSystem& input() { return world.GetSubsystem<engine::InputSystem>(); }

  // Declared before the world, so it is built first, ready for the constructor body, and destroyed
  // last, after the world holding the copies.
  engine::ContentLibrary library;
  engine::EngineWorld world;
};

// The comparisons are strict, so rectangles that only share an edge do not overlap: 0..10 and
// 10..20 fail on 10 < 10.
bool Overlap(const engine::Rect2D& a, const engine::Rect2D& b) {
  return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

engine::Rect2D Bounds(const engine::Object& o) { return o.GetComponent<engine::RectTransform>()->ScreenBounds(); }

TEST_F(UiTemplatesTest, HudShowsCoinsAndJoystick) {
  // The log's count is not tied to this world, so the test compares it before and after instead of
  // expecting zero.
  const int errorsBefore = engine::Log::Count(engine::LogLevel::Error);
  engine::Object* manager = world.CreateObject("CurrencyManager");
  // Kept inactive while the component is added, so the starting amounts are in place before the
  // manager becomes active.
  manager->SetActive(false);
  manager->AddComponent<Orvane::CurrencyManager>()->startingCurrencies = {{"Iron", 12345}, {"Gold", 7}};
  manager->SetActive(true);
  engine::Object* hud = Copy("templates/Hud.json");
  ASSERT_NE(hud, nullptr);
  world.RunFrames(90);
  struct Counter {
    const char* icon;
    const char* text;
    const char* sprite;
    const char* amount;
  };
  // Iron's 12345 is shown in thousands with one decimal, 12.3K, while 7 is shown as it is. The
  // manager is given no coin amount, and that counter reads 0.
  for (const Counter& c : {Counter{"CoinCounter/Icon", "CoinCounter/CoinText", "coin", "0"},
                           Counter{"IronCounter/Icon", "IronCounter/IronText", "iron", "12.3K"},
                           Counter{"GoldCounter/Icon", "GoldCounter/GoldText", "gold", "7"}}) {
    EXPECT_EQ(hud->Find(c.icon)->GetComponent<engine::Image>()->sprite, c.sprite);
    auto* text = hud->Find(c.text)->GetComponent<engine::Text>();
    EXPECT_EQ(text->GetText(), c.amount) << c.text;
    EXPECT_GE(text->fontSize, 28.0f) << c.text;
    // A width above zero shows that the text was really laid out, not just stored.
    EXPECT_GT(text->Layout().Size().x, 0.0f) << c.text;
  }
  auto* joystick = hud->Find("JoystickArea")->GetComponent<engine::Joystick>();
  auto* area = joystick->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(area->ContainsScreenPoint({270, 900}));  // lower screen of 540 x 960
  EXPECT_FALSE(area->ContainsScreenPoint({270, 200}));
  for (const char* counter : {"CoinCounter", "IronCounter", "GoldCounter"}) {
    // Screen y grows downwards, so max.y is a counter's lower edge and has to be less than the
    // joystick area's min.y, its upper edge.
    const float bottom = hud->Find(counter)->GetComponent<engine::RectTransform>()->ScreenBounds().max.y;
    EXPECT_LT(bottom, area->ScreenBounds().min.y) << counter << " stays clear of the joystick";
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), errorsBefore);
}

TEST_F(UiTemplatesTest, DebugConsoleMirrorsTheLogAndTheKeyShowsThePanel) {
  engine::Object* console = Copy("templates/DebugConsole.json");
  ASSERT_NE(console, nullptr);
  world.Step();
  engine::Object* panel = console->Find("Developer");
  EXPECT_FALSE(panel->ActiveSelf());
  engine::Log::Warning("[Test] shown in the console");
  auto* log = console->Find("Developer/ConsolePanel/Toggleable/LogView/LogText")->GetComponent<engine::Text>();
  // Read with no step after the warning and with the panel still hidden, so the line must reach
  // the text as it is logged, with W: in front for a warning.
  EXPECT_NE(log->GetText().find("W:[Test] shown in the console"), std::string::npos);

  auto& input = world.GetSubsystem<engine::InputSystem>();
  // Queued by hand rather than through Key, because the panel is checked while the key is still
  // down.
  input.Queue([](engine::InputState& s) { s.KeyDown(engine::KeyCode::Backquote); });
  world.Step();
  EXPECT_TRUE(panel->ActiveSelf());
  input.Queue([](engine::InputState& s) { s.KeyUp(engine::KeyCode::Backquote); });
  world.Step();
  EXPECT_FALSE(console->Find("Developer/DebugPanel/Version")->GetComponent<engine::Text>()->GetText().empty());
  EXPECT_GT(log->GetComponent<engine::RectTransform>()->Size().y, 0.0f);  // grew to its text
}

TEST_F(UiTemplatesTest, TheKeyShowsTheButtonPanelAndItsButtonsWork) {
  engine::Object* console = Copy("templates/DebugConsole.json");
  ASSERT_NE(console, nullptr);
  // Gives the ClearPrefs tap at the end a stored value to remove.
  engine::Store().SetInt("Coins", 120);
  world.Step();
  engine::Object* overlay = console->Find("Developer");
  engine::Object* buttons = console->Find("Developer/DebugPanel");
  engine::Object* fps = console->Find("Developer/ConsolePanel/FpsPanel");
  ASSERT_TRUE(buttons && fps);
  // The panel is hidden through its parent, Developer, so the state in the hierarchy is checked
  // and not the panel's own flag.
  EXPECT_FALSE(buttons->ActiveInHierarchy());
  // A second round shows that the overlay opens again after being closed. Both rounds end with it
  // hidden.
  for (int round = 0; round < 2; ++round) {
    Key(engine::KeyCode::Backquote);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_TRUE(buttons->ActiveInHierarchy());
    world.RunFrames(3);  // stays up
    EXPECT_TRUE(buttons->ActiveInHierarchy());
    Key(engine::KeyCode::Backquote);
    EXPECT_FALSE(buttons->ActiveInHierarchy());
  }
  // The fifth press, after two open and close pairs, so the overlay is up again and its buttons
  // can be tapped.
  Key(engine::KeyCode::Backquote);
  EXPECT_TRUE(fps->ActiveInHierarchy());
  // TogglePanel flips only the frame-rate panel's visibility; the second tap, which must bring it
  // back, needs the button itself to stay on screen.
  Tap(*console->Find("Developer/DebugPanel/Buttons/TogglePanel"));
  EXPECT_FALSE(fps->ActiveInHierarchy());
  Tap(*console->Find("Developer/DebugPanel/Buttons/TogglePanel"));
  EXPECT_TRUE(fps->ActiveInHierarchy());
  Tap(*console->Find("Developer/DebugPanel/Buttons/ClearPrefs"));
  EXPECT_FALSE(engine::Store().HasKey("Coins"));
}

TEST_F(UiTemplatesTest, OneFrameRatePanelShowsWithTheOverlayClearOfItsButtons) {
  engine::Object* hud = Copy("templates/Hud.json");
  engine::Object* console = Copy("templates/DebugConsole.json");
  ASSERT_TRUE(hud && console);
  world.RunFrames(90);
  std::vector<FPSDisplay*> displays;
  // Passing true takes in inactive objects too, which is needed here because the overlay has not
  // been opened yet.
  for (engine::Object* root : {hud, console}) root->GetComponentsInChildren(displays, true);
  ASSERT_EQ(displays.size(), 1u);
  engine::Object& panel = displays[0]->GetObject();
  EXPECT_FALSE(panel.ActiveInHierarchy());  // the player's screen shows no frame rate

  Key(engine::KeyCode::Backquote);
  // Half a second of 1/60 s frames gives the display time to work out its value before it is read.
  world.RunFrames(30);
  ASSERT_TRUE(panel.ActiveInHierarchy());
  EXPECT_EQ(displays[0]->fpsValue->GetText(), "60.0");  // headless frames are 1/60 s
  const engine::Rect2D fps = Bounds(panel);
  const engine::Rect2D screen{{0, 0}, {540, 960}};
  EXPECT_TRUE(fps.min.x >= screen.min.x && fps.min.y >= screen.min.y && fps.max.x <= screen.max.x &&
              fps.max.y <= screen.max.y);
  std::vector<engine::Button*> buttons;
  console->GetComponentsInChildren(buttons);
  // With an empty list the loop below would pass without checking anything.
  ASSERT_FALSE(buttons.empty());
  for (const engine::Button* b : buttons) EXPECT_FALSE(Overlap(fps, Bounds(b->GetObject()))) << b->GetObject().Name();
  // The whole button panel must stay clear as well, gaps between buttons included, and so must the
  // HUD's coin counter, which comes from the other template but shares the same screen.
  EXPECT_FALSE(Overlap(fps, Bounds(*console->Find("Developer/DebugPanel"))));
  EXPECT_FALSE(Overlap(fps, Bounds(*hud->Find("CoinCounter"))));
}

}  // namespace
}  // namespace KobResources::KobUtils
