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
