/*
 * Turns the saved zone ID into one live zone when the scene starts, then moves the player into it.
 * Awake fixes the order: the zones laid out in the scene go first, the ID map is built before the
 * saved template is looked up in it, and the player comes last because the start position goes
 * through the new zone's transform. The zone list also serves to number a zone by its ID.
 */
#include "game/flow/ZoneLoader.h"

#include <functional>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/store/StoreService.h"
#include "game/flow/Zone.h"

namespace Orvane {
namespace {

// The scene's objects are all in place when the first Awake runs, but only those before this
// one are switched on yet, so the player is searched for in the scene tree itself.
engine::Object* FindTagged(const engine::Scene& scene, std::string_view tag) {
  std::function<engine::Object*(engine::Object&)> walk = [&](engine::Object& o) -> engine::Object* {
    if (o.IsDestroyed()) return nullptr;
    if (o.CompareTag(tag)) return &o;
    for (std::size_t i = 0; i < o.ChildCount(); ++i)
      if (engine::Object* found = walk(*o.GetChild(i))) return found;
    return nullptr;
  };
  for (const auto& root : scene.Roots())
    if (engine::Object* found = walk(*root)) return found;
  return nullptr;
}

}  // namespace

std::string ZoneLoader::Validate() const {
  if (zones.empty()) return "zones: the list needs at least one zone template";
  for (std::size_t i = 0; i < zones.size(); ++i)
    if (zones[i].Get() && !zones[i].Get()->GetComponent<Zone>())
      return "zones[" + std::to_string(i) + "]: '" + zones[i].path + "' has no Zone on its root";
  return {};
}

void ZoneLoader::Awake() {
  // The flag is static and outlives the scene; left true, the start zone's Enter would skip its
  // Load(true).
  Zone::IsFirstZoneLoaded = false;
  ClearLaidOutZones();
  BuildRefs();
  const engine::TemplateRef* start = SavedTemplate();
  if (!start) {
    engine::Log::Error("[ZoneLoader] No zone template to start in");
    return;
  }
  engine::Object* zone = GetObject().GetWorld()->Instantiate(*start->Get(), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  startZone_ = zone;
  if (const Zone* z = zone->GetComponent<Zone>()) engine::Log::Info("[ZoneLoader] Starting in zone {}", z->ID);
  zone->SetActive(true);
  // Every direct child goes on whatever its state in the template, whereas Zone::CreateNextZone
  // gives each child its template state back.
  for (std::size_t i = 0; i < zone->ChildCount(); ++i) zone->GetChild(i)->SetActive(true);
  PlacePlayer(*zone);
}

int ZoneLoader::ChainNumber(const std::string& id) const {
  // An entry that resolves to nothing still takes up its number: with the second of three
  // unresolved, the last is still 3.
  for (std::size_t i = 0; i < zones.size(); ++i)
    if (const Zone* zone = zones[i].Get() ? zones[i].Get()->GetComponent<Zone>() : nullptr; zone && zone->ID == id)
      return static_cast<int>(i) + 1;
  return 0;
}

void ZoneLoader::ClearLaidOutZones() {
  std::vector<Zone*> laidOut;
  // Must run before the start zone is instantiated, or the search could find that zone and destroy
  // it too.
  GetObject().GetWorld()->FindObjectsOfType(laidOut);
  for (Zone* z : laidOut) GetObject().GetWorld()->Destroy(&z->GetObject());
}

void ZoneLoader::BuildRefs() {
  zoneRefs.clear();
  for (const engine::TemplateRef& t : zones)
    if (const Zone* zone = t.Get() ? t.Get()->GetComponent<Zone>() : nullptr) zoneRefs.emplace(zone->ID, t);
}

const engine::TemplateRef* ZoneLoader::SavedTemplate() const {
  const std::string saved = engine::Store().GetString(Zone::kLastZoneKey);
  // An ID that is empty or not in the chain falls through to the first entry that resolves, which
  // need not be zones[0]. The pointer returned leads into zoneRefs or zones, so it holds only
  // while they stay unchanged.
  if (const auto found = zoneRefs.find(saved); !saved.empty() && found != zoneRefs.end()) return &found->second;
  for (const engine::TemplateRef& t : zones)
    if (t.Get()) return &t;
  return nullptr;
}

void ZoneLoader::PlacePlayer(engine::Object& zone) {
  const Zone* z = zone.GetComponent<Zone>();
  engine::Object* player = GetObject().GetScene() ? FindTagged(*GetObject().GetScene(), "Player") : nullptr;
  if (!z || !player) {
    engine::Log::Warning("[ZoneLoader] No player (tag \"Player\") in the scene to place at the start of zone {}",
                         z ? z->ID : zone.Name());
    return;
  }
  player->GetTransform().SetPosition(zone.GetTransform().TransformPoint(z->PlayerLocalStartPos));
}

ORVANE_REGISTER_COMPONENT(ZoneLoader);

}  // namespace Orvane
