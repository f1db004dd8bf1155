/*
 * Builds two linked zone templates, a tagged player and a field picture, then gives tests the
 * means to place zones and count their ore. The constructor sets everything up, Create puts a copy
 * of a template into the world, and RunFor steps the world's clock. Spread totals the ore that log
 * lines say was added to blocks, while Ores totals what the blocks hold, so a test can compare the
 * two. The fixture owns the templates, which stay outside the world.
 */
#pragma once
// Zone templates made in code over the terrain test world: Z1 (a terrain, its rail and a
// transition rail) leading to Z2 (a rail, a terrain and a prop), and a player collider to walk in
// and out of them.
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/Spline.h"
#include "engine/physics/BoxCollider.h"
#include "game/flow/Zone.h"
#include "game/mining/TerrainFixture.h"
#include "game/utils/TestLogCapture.h"

namespace zone_test {

using Orvane::Zone;

struct ZoneWorld : terrain_test::TerrainWorld {
  test::LogCapture log;
  std::unique_ptr<engine::Object> z1 = std::make_unique<engine::Object>("Z1");
  std::unique_ptr<engine::Object> z2 = std::make_unique<engine::Object>("Z2");
  std::unique_ptr<engine::Object> player = std::make_unique<engine::Object>("Player");
  engine::BoxCollider* playerCollider = player->AddComponent<engine::BoxCollider>();
  std::string field;  // a 4 x 3 field of plain blocks

  ZoneWorld() : TerrainWorld(64) {
    player->SetTag("Player");
    terrain_test::Picture p(5, 4);
    p.Palette(1, terrain_test::kRed);
    p.Fill(terrain_test::kRed);
    // Must come before the AddTerrain calls, which hand this path to each terrain as its diagram.
    field = Write("field.png", p);
    Zone* first = AddZone(*z1, "Z1");
    // Next holds a plain pointer to the second template, which stays valid because the fixture
    // owns both.
    first->Next = {z2.get(), "templates/Z2.json"};
    first->Spline = AddSpline(*z1, "Rail", {{0, 0, -20}, {0, 0, 40}});
    first->TransitionSpline = AddSpline(*z1, "Transition", {{0, 0, 40}, {0, 0, 50}});
    AddTerrain(*z1, "Z1Field");
    // The root and the rail's start differ on purpose of measurement: for the rail to begin at (0,
    // 0, 50), where Z1's transition ends, the root has to stand at (0, 0, 60).
    z2->GetTransform().SetPosition({5, 0, 0});
    Zone* second = AddZone(*z2, "Z2");
    second->Spline = AddSpline(*z2, "Rail", {{0, 0, -10}, {0, 0, 30}});  // starts at (5, 0, -10)
    AddTerrain(*z2, "Z2Field");
    z2->AddChild(std::make_unique<engine::Object>("Props"));
  }

  Zone* AddZone(engine::Object& root, const std::string& id) {
    Zone* zone = root.AddComponent<Zone>();
    zone->ID = id;
    zone->IronAmount = 10;
    zone->GoldAmount = 4;
    return zone;
  }
  engine::Spline* AddSpline(engine::Object& root, const char* name, std::vector<glm::vec3> points) {
    engine::Object* o = root.AddChild(std::make_unique<engine::Object>(name));
    auto* spline = o->AddComponent<engine::Spline>();
    std::vector<engine::BezierPoint> bezier;
    for (glm::vec3 p : points) bezier.push_back({p, {}, {}});
    spline->SetPoints(bezier);
    return spline;
  }
  void AddTerrain(engine::Object& root, const char* name) {
    engine::Object* o = root.AddChild(std::make_unique<engine::Object>(name));
    o->AddComponent<Orvane::MiningTerrain>()->diagram = field;
  }
  Zone* Create(const engine::Object& templ, glm::vec3 at = glm::vec3(0.0f)) {
    return world.Instantiate(templ, at, glm::quat(1, 0, 0, 0))->GetComponent<Zone>();
  }
  void RunFor(double seconds) {
    // The loop below stops a hair early because summed time steps carry rounding error. Ten steps
    // of 0.1 add up to just under 1, and without the margin an eleventh would run.
    const double end = world.Clock().time + seconds;
    while (world.Clock().time < end - 1e-9) world.Step();
  }
  int Spread(const std::string& ore) const {
    int total = 0;
    const std::string prefix = "Excedent " + ore + " ores added to blocks: ";
    // Only lines that begin with the prefix count, and the number is read straight after it. Two
    // lines ending in 3 and 4 give 7, and no such line gives 0.
    for (const auto& line : log.lines)
      if (line.text.rfind(prefix, 0) == 0) total += std::stoi(line.text.substr(prefix.size()));
    return total;
  }
  static int Ores(const Orvane::MiningTerrain& t, bool iron) {
    int total = 0;
    for (const Orvane::BlockState& r : t.blockStates) total += iron ? r.ironOres : r.goldOres;
    return total;
  }
};

}  // namespace zone_test
