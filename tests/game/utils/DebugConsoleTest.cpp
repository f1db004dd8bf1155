// The debug console and panel: log lines styled by kind and mode, colour switching in place,
// the see-through mode's effects, copying, dragging with the first finger, and the panel's buttons.
#include <gtest/gtest.h>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/UiSystem.h"
#include "game/utils/DebugCanvas.h"
#include "game/utils/DebugConsole.h"

namespace KobResources::KobUtils {
namespace {

using engine::Color;

// Builds the console's whole object tree by hand: a canvas holding the panel, with the log,
// background and handle inside it, and the console on a separate object. The pointers are borrowed
// from the world and are valid only as long as it lives.
class DebugConsoleTest : public testing::Test {
 protected:
  DebugConsoleTest() : input(world.GetSubsystem<engine::InputSystem>()) {
    canvas = world.CreateObject("DebugCanvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    panel = world.CreateObject("ConsolePanel", canvas);
    panelRect = panel->AddComponent<engine::RectTransform>();
    // With anchors and pivot all at (0, 0), the panel's first corner starts at the origin, so the
    // drag test can read the distance moved straight from that corner.
    panelRect->anchorMin = panelRect->anchorMax = panelRect->pivot = {0, 0};
    panelRect->sizeDelta = {600, 800};
    log = world.CreateObject("Log", panel)->AddComponent<engine::Text>();
    // None of the expected log texts in the tests contain this, so the console has to empty the
    // label when it wakes.
    log->SetText("left over from the designer");
    // The console remembers this colour as logTextOriginalColor on waking and puts it back
    // whenever it returns to opaque mode.
    log->color = {0.9f, 0.9f, 0.9f, 1};
    background = world.CreateObject("Background", panel)->AddComponent<engine::Image>();
    handle = world.CreateObject("Handle", panel)->AddComponent<engine::Image>();
    group = panel->AddComponent<engine::CanvasGroup>();

    // Fields are set before the console wakes, as the content loader does.
    engine::Object* holder = world.CreateObject("Console", canvas);
    holder->SetActive(false);
    console = holder->AddComponent<DebugConsole>();
    console->logText = log, console->textBackground = background, console->sliderHandle = handle;
    console->textCanvasGroup = group, console->consolePanel = panelRect;
    console->transparentWarningColor = {1, 1, 0, 1}, console->opaqueWarningColor = {0.5f, 0.25f, 0, 1};
    console->transparentErrorColor = {1, 0, 0, 1}, console->opaqueErrorColor = {0.5f, 0, 0, 1};
    holder->SetActive(true);
  }

  engine::EngineWorld world;
  // Must stay below world: members are built in the order they are declared, and this reference is
  // taken from the world.
  engine::InputSystem& input;
  engine::Object *canvas, *panel;
  engine::RectTransform* panelRect;
  engine::Text* log;
  engine::Image *background, *handle;
  engine::CanvasGroup* group;
  DebugConsole* console;
};

TEST_F(DebugConsoleTest, LinesGoOnTopStyledByKind) {
  EXPECT_EQ(console->logTextOriginalColor, (Color{0.9f, 0.9f, 0.9f, 1}));
  // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 128, hex 80, and 0.25 * 255 =
  // 63.75 becomes 64, hex 40. Cutting off would give 7F3F00.
  EXPECT_EQ(console->opaqueWarningStr, "804000");
  engine::Log::Info("[Test] plain");
  engine::Log::Warning("[Test] careful");
  engine::Log::Error("[Test] broken");
  // The newest line comes first, so the order is the reverse of the calls. Only the error gets the
  // larger size, warnings are merely bold and coloured, and a plain line has no tags.
  EXPECT_EQ(log->GetText(),
            "<size=45><b><color=#800000>E:[Test] broken</color></b></size>\r\n\n"
            "<b><color=#804000>W:[Test] careful</color></b>\r\n\n"
            "[Test] plain\r\n\n");
}

TEST_F(DebugConsoleTest, SeeThroughModeRecoloursTheLogBothWays) {
  console->ChangeAlpha();
  EXPECT_TRUE(console->isTransparent);
  engine::Log::Warning("[Test] in see-through mode");
  EXPECT_NE(log->GetText().find("<color=#FFFF00>W:[Test] in see-through mode"), std::string::npos);
  // The handle stays half visible while the background vanishes, so there is still something to
  // grab in see-through mode.
  EXPECT_EQ(handle->color.a, 0.5f);
  EXPECT_EQ(background->color.a, 0.0f);
  EXPECT_EQ(log->color, console->logTextTransparentColor);
  EXPECT_FALSE(group->blocksRaycasts);

  console->ChangeAlpha();  // back to opaque: the same line, recoloured in place
  EXPECT_FALSE(console->isTransparent);
  // The whole text is compared, so the old line must have had FFFF00 exchanged for 804000 without
  // being written a second time.
  EXPECT_EQ(log->GetText(), "<b><color=#804000>W:[Test] in see-through mode</color></b>\r\n\n");
  EXPECT_EQ(handle->color.a, 1.0f);
  EXPECT_EQ(log->color, console->logTextOriginalColor);
  EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(DebugConsoleTest, CopyPutsTheWholeRichTextOnTheClipboard) {
  engine::Log::Error("[Test] copy me");
  console->CopyLog();
  EXPECT_EQ(engine::Clipboard::GetText(), log->GetText());
  EXPECT_NE(engine::Clipboard::GetText().find("<size=45>"), std::string::npos);
}

TEST_F(DebugConsoleTest, DragFollowsTheFirstFingerUntilLifted) {
  world.Step();
  input.Queue([](engine::InputState& s) {
    // The finger ids are neither 0 nor 1, so they can't be confused with positions in the touch
    // list.
    s.TouchBegan(7, {100, 100});
    s.TouchBegan(8, {400, 400});
  });
  // Queued input takes effect in the next step, so the touches must be stepped in before Drag
  // looks for a finger.
  world.Step();
  console->Drag();  // the panel's pivot is its top-left corner, at (0, 0)
  // The offset is the panel's position minus the finger's, (0, 0) - (100, 100). Adding it to later
  // finger positions keeps the grabbed point under the finger.
  EXPECT_EQ(console->drag.dragOffset, glm::vec3(-100, -100, 0));
  input.Queue([](engine::InputState& s) {
    s.TouchMoved(7, {150, 130});
    s.TouchMoved(8, {500, 500});
  });
  world.Step();
  world.GetSubsystem<engine::UiSystem>().Refresh();
  // Finger 7 plus the offset gives 150 - 100 = 50 and 130 - 100 = 30. Following finger 8 would
  // give 400 on both axes.
  EXPECT_NEAR(panelRect->WorldCorners()[0].x, 50.0f, 1e-3f);
  EXPECT_NEAR(panelRect->WorldCorners()[0].y, 30.0f, 1e-3f);
  input.Queue([](engine::InputState& s) {
    s.TouchEnded(7, {150, 130});
    s.TouchEnded(8, {500, 500});
  });
  world.Step();
  world.Step();
  EXPECT_FALSE(console->drag.dragIsActive);
}

TEST(DebugCanvasTest, ButtonsToggleTheFpsPanelAndWipeTheStore) {
  engine::EngineWorld world;
  auto& store = world.GetSubsystem<engine::StoreService>().Store();
  store.SetInt("Currency-Default", 120);
  store.SetInt("UpgradeLevel:Power", 2);
  engine::Object* root = world.CreateObject("DebugPanel");
  const auto button = [&](const char* name) { return world.CreateObject(name, root)->AddComponent<engine::Button>(); };
  engine::Button* toggle = button("TogglePanel");
  engine::Button* wipe = button("ClearPrefs");
  int stale = 0;
  toggle->onClick.Add([&] { ++stale; });  // Setup removes earlier handlers
  engine::Object* fps = world.CreateObject("FpsPanel");
  engine::Text* version = world.CreateObject("Version", root)->AddComponent<engine::Text>();

  // The object is switched off while its fields are filled in, so the panel finds its buttons set
  // when it wakes and hooks up its handlers.
  root->SetActive(false);
  auto* panel = root->AddComponent<DebugCanvas>();
  panel->togglePanel = toggle, panel->clearPrefs = wipe, panel->fpsPanel = fps, panel->versionNumber = version;
  root->SetActive(true);
  world.Step();
  EXPECT_FALSE(root->ActiveSelf());  // the panel starts hidden
  EXPECT_EQ(version->GetText(), std::string("v") + ORVANE_VERSION);

  // The root is hidden by now, yet Click still runs the handlers. The first click hides the panel
  // because it began active.
  toggle->Click();
  EXPECT_FALSE(fps->ActiveSelf());
  toggle->Click();
  EXPECT_TRUE(fps->ActiveSelf());
  EXPECT_EQ(stale, 0);
  // The two keys share no prefix, so the wipe must reach the store as a whole and not one group of
  // keys.
  wipe->Click();
  EXPECT_FALSE(store.HasKey("Currency-Default"));
  EXPECT_FALSE(store.HasKey("UpgradeLevel:Power"));
}

}  // namespace
}  // namespace KobResources::KobUtils
