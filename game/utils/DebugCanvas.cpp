/*
 * Wires a developer button panel in one pass at Awake: each assigned button gets one handler from
 * a table, then the two labels are filled. The handlers read scene references and the reset index
 * at click time, so later changes to those fields take effect without another Setup. Unassigned
 * buttons, labels and the fps panel are skipped.
 */
#include "game/utils/DebugCanvas.h"

#include <sys/utsname.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"

namespace KobResources::KobUtils {

ORVANE_REGISTER_COMPONENT(DebugCanvas);

void DebugCanvas::Reflect(engine::Visitor& v) {
  v("gameResetSceneID", gameResetSceneID);
  v("dontDestroyOnLoad", dontDestroyOnLoad);
  v("togglePanel", togglePanel);
  v("resetGame", resetGame);
  v("resetScene", resetScene);
  v("clearPrefs", clearPrefs);
  v("fpsPanel", fpsPanel);
  v("platform", platform);
  v("versionNumber", versionNumber);
}

void DebugCanvas::Awake() {
  if (dontDestroyOnLoad) GetObject().GetWorld()->Scenes().DontDestroyOnLoad(GetObject());
  Setup();
}

std::string DebugCanvas::PlatformDescription() {
  utsname name{};
  if (uname(&name) != 0) return "Unknown";
  return std::string(name.sysname) + " " + name.release + " " + name.machine;
}

void DebugCanvas::Setup() {
  using Action = void (*)(DebugCanvas&);
  // The lambdas capture nothing so that they convert to plain function pointers; the canvas comes
  // in as an argument instead.
  const std::pair<engine::Button*, Action> bindings[] = {
      {togglePanel.Get(),
       [](DebugCanvas& c) {
         if (c.fpsPanel) c.fpsPanel->SetActive(!c.fpsPanel->ActiveSelf());
       }},
      {resetGame.Get(), [](DebugCanvas& c) { c.GetObject().GetWorld()->Scenes().LoadScene(c.gameResetSceneID); }},
      {resetScene.Get(),
       [](DebugCanvas& c) {
         auto& scenes = c.GetObject().GetWorld()->Scenes();
         scenes.LoadScene(scenes.ActiveSceneName());
       }},
      {clearPrefs.Get(), [](DebugCanvas&) { engine::Store().DeleteAll(); }},
  };
  for (auto [button, action] : bindings) {
    if (!button) continue;
    // Clearing first keeps a second Setup from running an action twice per click.
    button->onClick.Clear();
    button->onClick.Add([this, run = action] { run(*this); });
  }
  // Reads like "Linux 6.1.0 aarch64", or "Unknown" when uname fails.
  if (platform) platform->SetText(PlatformDescription());
  if (versionNumber) versionNumber->SetText(std::string("v") + ORVANE_VERSION);
}

}  // namespace KobResources::KobUtils
