#pragma once
// A small game scene from content with the pause menu in it: the level and currency managers,
// the player on the ground, the HUD with its joystick, and templates/PauseMenu.json placed by one
// line as in the game scene. The save is a file of this process's own when a path is given, so a
// second MenuWorld on the same path is the game started again.
#include <gtest/gtest.h>

#include <string>

#include "engine/store/StoreService.h"
#include "engine/ui/RectTransform.h"
#include "game/menu/ConfirmDialog.h"
#include "game/menu/PauseMenu.h"
#include "game/menu/SettingsScreen.h"
#include "tests/game/mining/ContentWorld.h"

namespace menu_test {

inline nlohmann::json Scene() {
  return mining_test::HudScene(
      {nlohmann::json::parse(
           R"({"name": "SaveCleaner", "components": [{"type": "SaveCleaner", "currentSaveVersion": 1}]})"),
       nlohmann::json::parse(
           R"({"name": "LevelManager", "components": [{"type": "LevelManagerMulti", "dontDestroyOnLoad": false}]})"),
       nlohmann::json::parse(R"({"name": "GameManager", "components": [{"type": "GameManagerMulti",
           "chapterDB": "tables/ChaptersMulti.json"}]})")},
      {{{"name", "PauseMenu"}, {"template", "templates/PauseMenu.json"}}});
}

struct MenuWorld : mining_test::ContentWorld {
  // `savePath` empty: the store stays in memory.
  explicit MenuWorld(const std::string& savePath = {}) {
    std::string error;
    if (!savePath.empty()) {
      EXPECT_TRUE(world.GetSubsystem<engine::StoreService>().Open(savePath, error)) << error;
    }
  }

  bool Open() {
    if (!Load("Menu", Scene())) return false;
    Frames(2);
    return Menu() != nullptr;
  }

  engine::Object* Find(const std::string& path) { return world.Find(path); }
  Orvane::PauseMenu* Menu() {
    engine::Object* o = Find("PauseMenu/Menu");
    return o ? o->GetComponent<Orvane::PauseMenu>() : nullptr;
  }
  Orvane::SettingsScreen* Settings() { return Find("PauseMenu/Settings")->GetComponent<Orvane::SettingsScreen>(); }
  Orvane::ConfirmDialog* Confirm() { return Find("PauseMenu/Confirm")->GetComponent<Orvane::ConfirmDialog>(); }
  bool Visible(const std::string& path) {
    engine::Object* o = Find(path);
    return o && o->ActiveInHierarchy();
  }
  glm::vec3 PlayerPosition() { return Find("Player")->GetTransform().Position(); }

  // A key pressed for one frame and let go the next.
  void Key(engine::KeyCode key) {
    input.Queue([key](engine::InputState& s) { s.KeyDown(key); });
    Frame();
    input.Queue([key](engine::InputState& s) { s.KeyUp(key); });
    Frame();
  }
  // A finger lands on the middle of an element and lifts a frame later; false when it is not there.
  bool Tap(const std::string& path) {
    engine::Object* o = Find(path);
    auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !o->ActiveInHierarchy()) return false;
    const engine::Rect2D bounds = rect->ScreenBounds();
    const glm::vec2 at = (bounds.min + bounds.max) * 0.5f;
    input.Queue([at](engine::InputState& s) { s.TouchBegan(7, at); });
    Frame();
    input.Queue([at](engine::InputState& s) { s.TouchEnded(7, at); });
    Frame();
    return true;
  }
};

}  // namespace menu_test
