#pragma once
// The developer button panel: show or hide the frame-rate panel, restart the game at a scene
// index, reload the scene, wipe the key-value store; shows the operating system and the app
// version. On its first frame it switches its own object off, so it belongs on the object that
// DebugPanelKey shows and hides (the developer overlay's root): any object below that would
// hide itself the first time the key shows it.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace KobResources::KobUtils {

class DebugCanvas final : public engine::Behaviour {
  ORVANE_COMPONENT(DebugCanvas)

 public:
  int gameResetSceneID = 0;
  bool dontDestroyOnLoad = false;
  engine::Ref<engine::Button> togglePanel, resetGame, resetScene, clearPrefs;
  engine::Ref<engine::Object> fpsPanel;
  engine::Ref<engine::Text> platform, versionNumber;

  void Reflect(engine::Visitor& v) override;
  void Awake() override;
  void Start() override { GetObject().SetActive(false); }

  // Rebinds the four buttons (their other click handlers are removed) and fills in the labels.
  void Setup();
  static std::string PlatformDescription();
};

}  // namespace KobResources::KobUtils
