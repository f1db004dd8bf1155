// The HUD, FPS panel and debug console templates load without errors and work once copied into
// a world: the coin label shows the coin sprite, the joystick owns the lower screen, the console
// mirrors the log, and the Backquote key shows the developer panel.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/utils/DebugCanvas.h"
#include "game/utils/DebugConsole.h"
#include "game/utils/FPSDisplay.h"

namespace KobResources::KobUtils {
namespace {

class UiTemplatesTest : public testing::Test {
 protected:
  UiTemplatesTest() : library(std::string(ORVANE_SOURCE_DIR) + "/content") {
    auto& ui = world.GetSubsystem<engine::UiSystem>();
    engine::UiResourcePaths paths;
    paths.contentDir = library.Dir();
    paths.font = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
    ui.LoadResources(paths);
  }
  engine::Object* Copy(const std::string& path) {
    std::vector<std::string> errors;
    engine::Object* source = library.GetTemplate(path, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return source ? world.Instantiate(*source) : nullptr;
  }

  engine::ContentLibrary library;
  engine::EngineWorld world;
};

TEST_F(UiTemplatesTest, HudShowsCoinsJoystickAndFramesPerSecond) {
  const int errorsBefore = engine::Log::Count(engine::LogLevel::Error);
  engine::Object* hud = Copy("templates/Hud.json");
  ASSERT_NE(hud, nullptr);
  world.RunFrames(90);
  auto* coins = hud->Find("CoinCounter/CoinText")->GetComponent<engine::Text>();
  ASSERT_EQ(coins->Layout().Sprites().size(), 1u);
  EXPECT_EQ(coins->Layout().Sprites()[0].name, "coin");
  auto* joystick = hud->Find("JoystickArea")->GetComponent<engine::Joystick>();
  auto* area = joystick->GetComponent<engine::RectTransform>();
  EXPECT_TRUE(area->ContainsScreenPoint({270, 900}));  // lower screen of 540 x 960
  EXPECT_FALSE(area->ContainsScreenPoint({270, 200}));
  auto* fps = hud->Find("FpsPanel/Fps")->GetComponent<engine::Text>();
  EXPECT_EQ(fps->GetText(), "60.0");  // headless frames are 1/60 s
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
  EXPECT_NE(log->GetText().find("W:[Test] shown in the console"), std::string::npos);

  auto& input = world.GetSubsystem<engine::InputSystem>();
  input.Queue([](engine::InputState& s) { s.KeyDown(engine::KeyCode::Backquote); });
  world.Step();
  EXPECT_TRUE(panel->ActiveSelf());
  input.Queue([](engine::InputState& s) { s.KeyUp(engine::KeyCode::Backquote); });
  world.Step();
  EXPECT_FALSE(console->Find("Developer/DebugPanel/Version")->GetComponent<engine::Text>()->GetText().empty());
  EXPECT_GT(log->GetComponent<engine::RectTransform>()->Size().y, 0.0f);  // grew to its text
}

}  // namespace
}  // namespace KobResources::KobUtils
