#pragma once
// A world with input, UI and physics that loads a scene the way the program does: from a file
// of the source content, or from objects given in code (which may use the content's templates).
// Frame() holds exactly one physics step.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"

namespace mining_test {

// A scene of objects from content around the player and its HUD: `before`, then empty pockets, a
// camera, the ground, the player, the HUD and the joystick that walks the player, then `after`
// (the screen a test is about). Tests of the HUD's screens start from it, as the game scene does.
inline nlohmann::json HudScene(std::vector<nlohmann::json> before, std::vector<nlohmann::json> after) {
  const nlohmann::json around = nlohmann::json::parse(R"([
    {"name": "CurrencyManager", "components": [{"type": "CurrencyManager", "startingCurrencies": [
      {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]},
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 9, -8], "components": [{"type": "Camera"}]},
    {"name": "Ground", "template": "templates/Ground.json", "position": [0, -0.5, 0]},
    {"name": "Player", "template": "templates/Player.json", "position": [0, 0.05, 0]},
    {"name": "Hud", "template": "templates/Hud.json"},
    {"name": "JoystickInput", "components": [{"type": "JoystickInputManager", "joystick": "Hud/JoystickArea"}]}
  ])");
  nlohmann::json objects = nlohmann::json::array();
  for (nlohmann::json& o : before) objects.push_back(std::move(o));
  for (const nlohmann::json& o : around) objects.push_back(o);
  for (nlohmann::json& o : after) objects.push_back(std::move(o));
  return {{"objects", std::move(objects)}};
}

struct ContentWorld {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  std::vector<std::string> errors;
  bool projectLoaded = library.LoadProject(errors);  // layers and tags, before physics reads them
  engine::EngineWorld world;
  engine::InputSystem& input = world.GetSubsystem<engine::InputSystem>();

  ContentWorld() { world.GetSubsystem<engine::UiSystem>().UseResources(engine::UiWorld::SharedResources()); }

  // scenes/<name>.json, or `objects` (a scene file's text) when given.
  bool Load(const std::string& name, const nlohmann::json& objects = nullptr) {
    engine::SceneManager& scenes = world.Scenes();
    scenes.SetBuildList({{name, "scenes/" + name + ".json"}});
    scenes.SetBuilder([this, objects](const engine::BuildEntry& e, auto& roots, auto& errs) {
      return objects.is_null() ? library.BuildScene(e, roots, errs)
                               : library.BuildObjects(objects, e.name, roots, errs);
    });
    return errors.empty() && scenes.LoadScene(name);
  }

  void Frame() { world.Step(world.Clock().fixedDeltaTime); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
};

}  // namespace mining_test
