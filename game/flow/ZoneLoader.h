#pragma once
// Starts the zone chain when the game scene is created: clears the zones laid out in the scene,
// creates the saved zone ("LastZone", or the first of `zones`) at the world origin with all its
// children on, and puts the player (tag "Player") at the zone's start position. The zone loads its
// terrains when the player is first detected inside it.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Orvane {

class ZoneLoader : public engine::Behaviour {
  ORVANE_COMPONENT(ZoneLoader)
 public:
  std::vector<engine::TemplateRef> zones;               // zone templates; the first starts the chain
  std::map<std::string, engine::TemplateRef> zoneRefs;  // by ID, built at creation; the first of an ID wins

  void Reflect(engine::Visitor& v) override { v("zones", zones); }
  std::string Validate() const override;

  void Awake() override;
  // The zone created at start, for tests and tools.
  engine::Object* StartZone() const { return startZone_.Get(); }
  // The place in the chain, from 1, of the first template of `zones` with this ID; 0 for none.
  int ChainNumber(const std::string& id) const;

 private:
  void ClearLaidOutZones();
  void BuildRefs();
  const engine::TemplateRef* SavedTemplate() const;
  void PlacePlayer(engine::Object& zone);

  engine::Ref<engine::Object> startZone_;
};

}  // namespace Orvane
