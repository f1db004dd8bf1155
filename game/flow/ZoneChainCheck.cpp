#include "game/flow/ZoneChainCheck.h"

#include <fmt/format.h>

#include <glm/common.hpp>
#include <glm/vector_relational.hpp>
#include <map>

#include "engine/core/Object.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/Zone.h"
#include "game/train/TrainStation.h"

namespace Orvane {
namespace {

// Whether `point` (in the zone root's space) lies in one of the root's trigger boxes.
bool InsideVolume(const engine::Object& root, glm::vec3 point) {
  std::vector<engine::BoxCollider*> boxes;
  root.GetComponents(boxes);
  for (const engine::BoxCollider* box : boxes) {
    if (!box->isTrigger) continue;
    const glm::vec3 half = box->size * 0.5f;
    if (glm::all(glm::lessThanEqual(glm::abs(point - box->center), half))) return true;
  }
  return false;
}

// A descendant's position in its template root's space (positions and scales of the objects
// between; zone templates do not turn their stations' parents).
glm::vec3 PositionInRoot(const engine::Object& root, const engine::Object& o) {
  glm::vec3 p(0.0f);
  for (const engine::Object* at = &o; at && at != &root; at = at->Parent())
    p = at->GetTransform().LocalPosition() + at->GetTransform().LocalScale() * p;
  return p;
}

void CheckZone(const std::string& file, const engine::Object& root, const Zone& zone,
               std::map<std::string, std::string>& ids, std::vector<std::string>& errors) {
  if (!zone.Spline)
    errors.push_back(fmt::format("{}: the zone has no Spline: its rail is laid and ridden along it", file));
  if (zone.Next && !zone.Next.Get()->GetComponent<Zone>())
    errors.push_back(fmt::format("{}: Next '{}' is not a zone template (its root has no Zone)", file, zone.Next.path));
  if (!zone.ID.empty())
    if (const auto [first, added] = ids.emplace(zone.ID, file); !added)
      errors.push_back(fmt::format("{}: the zone ID '{}' is also used in {}; two zones with one ID share one save",
                                   file, zone.ID, first->second));
  std::vector<TrainStation*> stations;
  root.GetComponentsInChildren(stations, true);
  for (const TrainStation* station : stations) {
    const engine::Object& o = station->GetObject();
    if (!InsideVolume(root, PositionInRoot(root, o)))
      errors.push_back(fmt::format("{}: the station '{}' stands outside the zone's trigger volume", file, o.Name()));
  }
}

}  // namespace

void ZoneChainCheck::Run(engine::ContentLibrary& library, std::vector<std::string>& errors) {
  std::map<std::string, std::string> ids;  // zone ID -> the template that has it first
  for (const std::string& file : library.ListFiles("templates")) {
    std::vector<std::string> ignored;  // the template's own errors are reported by its load
    const engine::Object* root = library.GetTemplate(file, ignored);
    const Zone* zone = root ? root->GetComponent<Zone>() : nullptr;
    if (zone) CheckZone(file, *root, *zone, ids, errors);
  }
}

namespace {
const bool registered = (engine::ContentLibrary::AddCheck(&ZoneChainCheck::Run), true);
}  // namespace

}  // namespace Orvane
