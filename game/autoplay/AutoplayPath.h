#pragma once
// The autoplay bot's way out of a mining terrain on an errand. A bot that has dug into a terrain
// and is sent to the rail would push straight at its goal and stand against whatever rock or
// undentable block lies between. Here the terrain's grid is searched instead (Dijkstra over its
// cells and a ring of open ground round them): a mined-out cell costs a step, a block costs a
// step plus its hit points (the walk hammers through it), a block the bot found it cannot dent is
// a wall. The search ends at the exit (a cell of the ring, or the goal's own cell) that minimises
// the way there plus the straight distance on to the goal, so the walk leaves the terrain where
// the goal lies, and the next point to walk to is the centre of the path's next cell. Outside a
// terrain's grid, or on its ring already, there is nothing to plan.
#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace Orvane {

class MiningTerrain;

class AutoplayPath {
 public:
  // Whether a block is to be walked round rather than hammered through.
  using Wall = std::function<bool(const engine::Object& block)>;

  // The next point on the way from `player` to `goal` through the terrain the player stands in,
  // or false when the player stands in none (or at the cell where the way leaves it): walk
  // straight then. The plan is kept while the player stays in its cell, for at most a moment.
  bool Next(glm::vec2 player, glm::vec2 goal, double now, const Wall& wall, glm::vec2& waypoint);

  // One search over `terrain`'s grid; `waypoint` as for Next.
  bool Plan(MiningTerrain& terrain, glm::vec2 player, glm::vec2 goal, const Wall& wall, glm::vec2& waypoint);

  static constexpr double kReplanSeconds = 0.5;
  static constexpr float kStepCost = 1.0f;
  static constexpr float kCostPerHitPoint = 1.0f;

 private:
  struct Grid {
    glm::vec2 origin{0.0f};  // world x, z of cell (0, 0)
    float pitch = 1.0f;
    int minX = 0, minY = 0, width = 0, height = 0;
    int Index(int x, int y) const { return (y - minY) * width + (x - minX); }
    bool Contains(int x, int y) const { return x >= minX && y >= minY && x < minX + width && y < minY + height; }
  };
  static bool GridOf(const MiningTerrain& terrain, Grid& grid);
  // The grid of a terrain, worked out once: its cells never move and their number never changes.
  const Grid* CachedGridOf(MiningTerrain& terrain);
  bool Search(const MiningTerrain& terrain, const Grid& grid, glm::vec2 player, glm::vec2 goal, const Wall& wall,
              glm::vec2& waypoint);
  static glm::ivec2 CellOf(const Grid& grid, glm::vec2 at);
  static glm::vec2 CentreOf(const Grid& grid, int x, int y);

  struct KnownGrid {
    engine::Ref<MiningTerrain> terrain;
    std::size_t cells = 0;
    Grid grid;
  };
  std::vector<KnownGrid> grids_;
  std::vector<MiningTerrain*> terrains_;  // scratch of Next, kept for its storage
  std::vector<float> cost_, best_;        // per cell: cost to enter it, cost of the way to it
  std::vector<int> from_;                 // per cell: the cell the way came from
  glm::ivec2 plannedFrom_{0};
  glm::vec2 plannedGoal_{0.0f};
  double plannedAt_ = -1.0;
  bool planned_ = false;
  glm::vec2 waypoint_{0.0f};
};

}  // namespace Orvane
