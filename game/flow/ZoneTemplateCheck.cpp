/*
 * Walks the templates that have a Zone on their root and reports each terrain whose name was
 * already taken by an earlier one.
 */
#include "game/flow/ZoneTemplateCheck.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/Object.h"
#include "game/flow/Zone.h"
#include "game/mining/MiningTerrain.h"

namespace Orvane {

void ZoneTemplateCheck::Run(engine::ContentLibrary& library, std::vector<std::string>& errors) {
  std::map<std::string, std::string> owner;  // terrain name -> the template that has it first
  for (const std::string& file : library.ListFiles("templates")) {
    std::vector<std::string> ignored;  // the template's own errors are reported by its load
    const engine::Object* root = library.GetTemplate(file, ignored);
    if (!root || !root->GetComponent<Zone>()) continue;
    std::vector<MiningTerrain*> terrains;
    // The true takes in inactive terrains too, since they may be switched on later.
    root->GetComponentsInChildren(terrains, true);
    for (const MiningTerrain* terrain : terrains) {
      const std::string& name = terrain->GetObject().Name();
      // emplace leaves an existing entry alone, so every later duplicate is reported against the
      // first template with the name. Two in one template are caught as well, with that file named
      // twice.
      const auto [first, added] = owner.emplace(name, file);
      if (!added)
        errors.push_back(
            fmt::format("{}: the terrain name '{}' is also used in {}; two terrains with one name share one save", file,
                        name, first->second));
    }
  }
}

namespace {
const bool registered = (engine::ContentLibrary::AddCheck(&ZoneTemplateCheck::Run), true);
}  // namespace

}  // namespace Orvane
