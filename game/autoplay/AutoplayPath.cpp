/*
 * Turns the blocks of a terrain into a padded cell grid and finds the next cell centre to walk to.
 * Control runs from Next, which picks the first loaded terrain whose grid holds the player,
 * through the cached grid to Search, which reads block state afresh into arrays shared by
 * successive searches. Next keeps its last answer, a refusal included, while Plan searches at once
 * and leaves that answer alone.
 */
#include "game/autoplay/AutoplayPath.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <queue>
#include <utility>

#include "engine/core/Object.h"
#include "game/mining/BlockState.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningTerrain.h"

namespace Orvane {
namespace {

constexpr float kWall = std::numeric_limits<float>::infinity();
constexpr int kRing = 1;  // cells of open ground round the terrain's blocks

// World z becomes the grid's y; height is dropped.
glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }

}  // namespace

bool AutoplayPath::Next(glm::vec2 player, glm::vec2 goal, double now, const Wall& wall, glm::vec2& waypoint) {
  terrains_.clear();
  MiningTerrain::LoadedTerrains(terrains_);
  for (MiningTerrain* terrain : terrains_) {
    const Grid* known = CachedGridOf(*terrain);
    if (!known) continue;
    const Grid& grid = *known;
    const glm::ivec2 cell = CellOf(grid, player);
    if (!grid.Contains(cell.x, cell.y)) continue;
    // The kept answer lasts while the player stays in the cell and the goal has moved less than
    // one cell, but the time limit still forces a new search, since blocks lose hit points or turn
    // into walls meanwhile.
    const bool fresh = plannedAt_ >= 0.0 && now - plannedAt_ < kReplanSeconds && cell == plannedFrom_ &&
                       glm::distance(goal, plannedGoal_) < grid.pitch;
    if (!fresh) {
      planned_ = Search(*terrain, grid, player, goal, wall, waypoint_);
      plannedFrom_ = cell;
      plannedGoal_ = goal;
      plannedAt_ = now;
    }
    waypoint = waypoint_;
    return planned_;
  }
  // Forgets the plan, so stepping back into the same cell within the replan time searches again.
  plannedAt_ = -1.0;
  return false;
}

bool AutoplayPath::Plan(MiningTerrain& terrain, glm::vec2 player, glm::vec2 goal, const Wall& wall,
                        glm::vec2& waypoint) {
  const Grid* grid = CachedGridOf(terrain);
  return grid && Search(terrain, *grid, player, goal, wall, waypoint);
}

bool AutoplayPath::Search(const MiningTerrain& terrain, const Grid& grid, glm::vec2 player, glm::vec2 goal,
                          const Wall& wall, glm::vec2& waypoint) {
  const glm::ivec2 start = CellOf(grid, player);
  if (!grid.Contains(start.x, start.y)) return false;
  const std::size_t cells = static_cast<std::size_t>(grid.width) * static_cast<std::size_t>(grid.height);
  cost_.assign(cells, kStepCost);
  best_.assign(cells, kWall);
  from_.assign(cells, -1);
  for (const BlockState& record : terrain.blockStates) {
    const MiningBlock* block = record.blockObj.Get();
    if (!block || !block->GetObject().ActiveInHierarchy() || block->currentHP <= 0.0) continue;
    const glm::ivec2 c = CellOf(grid, Flat(record.worldPosition));
    if (!grid.Contains(c.x, c.y)) continue;
    // A 3 hit point block costs 4 to enter, so going through it and one cell beyond costs 5 and
    // the four-step detour round it wins; at 1 hit point going through costs 3 and wins.
    cost_[grid.Index(c.x, c.y)] =
        wall(block->GetObject()) ? kWall : kStepCost + kCostPerHitPoint * static_cast<float>(block->currentHP);
  }
  // Dijkstra from the player's cell (its own cost is not paid: the player is there).
  using Entry = std::pair<float, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
  const int first = grid.Index(start.x, start.y);
  best_[first] = 0.0f;
  open.push({0.0f, first});
  // Only an exit counts as an end: the player's own cell is one only where it lies on the ring.
  int end = -1;
  float endScore = kWall;
  const glm::ivec2 goalCell = CellOf(grid, goal);
  while (!open.empty()) {
    const auto [way, index] = open.top();
    open.pop();
    // A cell is queued again whenever a cheaper way to it turns up; this skips the outdated
    // entries.
    if (way > best_[index]) continue;
    const int x = grid.minX + index % grid.width, y = grid.minY + index / grid.width;
    // Where the walk goes on straight: the goal's own cell, or open ground on the ring.
    const bool ring =
        x == grid.minX || y == grid.minY || x == grid.minX + grid.width - 1 || y == grid.minY + grid.height - 1;
    // Both parts are counted in cells. The search runs on after the first exit, because one that
    // costs more to reach may lie much nearer the goal.
    const float score = way + glm::distance(CentreOf(grid, x, y), goal) / grid.pitch;
    if ((ring || goalCell == glm::ivec2(x, y)) && score < endScore) {
      end = index;
      endScore = score;
    }
    constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    for (const auto& step : kSteps) {
      const int nx = x + step[0], ny = y + step[1];
      if (!grid.Contains(nx, ny)) continue;
      const int next = grid.Index(nx, ny);
      const float through = way + cost_[next];
      // Infinity is never less than infinity, so a wall is never entered or queued.
      if (through < best_[next]) {
        best_[next] = through;
        from_[next] = index;
        open.push({through, next});
      }
    }
  }
  if (end < 0 || end == first) return false;  // no way out, or out already: straight on
  // Walks the chain back from the exit to the cell entered straight from the start: with 12 to 13
  // to 18, it stops at 13.
  int next = end;
  while (from_[next] != first) next = from_[next];
  waypoint = CentreOf(grid, grid.minX + next % grid.width, grid.minY + next / grid.width);
  return true;
}

// The returned pointer points into grids_, so it holds only until the next call, which may erase
// or append entries.
const AutoplayPath::Grid* AutoplayPath::CachedGridOf(MiningTerrain& terrain) {
  const std::size_t cells = terrain.blockStates.size();
  std::erase_if(grids_, [&](const KnownGrid& k) {
    return !k.terrain.Get() || (k.terrain.Get() == &terrain && k.cells != cells);
  });
  for (const KnownGrid& k : grids_)
    if (k.terrain.Get() == &terrain) return &k.grid;
  KnownGrid known{engine::Ref<MiningTerrain>(&terrain), cells, {}};
  // A terrain without blocks is not cached, so it is tried again on the next call.
  if (!GridOf(terrain, known.grid)) return nullptr;
  grids_.push_back(std::move(known));
  return &grids_.back().grid;
}

bool AutoplayPath::GridOf(const MiningTerrain& terrain, Grid& grid) {
  if (terrain.blockStates.empty()) return false;
  // The floor keeps CellOf from dividing by zero; pitch and origin must be set before the loop
  // below calls it.
  grid.pitch = std::max(terrain.blockDistance, 1e-3f);
  grid.origin = Flat(terrain.blockStates.front().worldPosition);
  glm::ivec2 lo(std::numeric_limits<int>::max()), hi(std::numeric_limits<int>::min());
  for (const BlockState& record : terrain.blockStates) {
    const glm::ivec2 c = CellOf(grid, Flat(record.worldPosition));
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  // Cells 0 to 4 give minX -1 and width 7, covering -1 to 5.
  grid.minX = lo.x - kRing;
  grid.minY = lo.y - kRing;
  grid.width = hi.x - lo.x + 1 + 2 * kRing;
  grid.height = hi.y - lo.y + 1 + 2 * kRing;
  return true;
}

glm::ivec2 AutoplayPath::CellOf(const Grid& grid, glm::vec2 at) {
  // Rounding centres each cell on its block: at pitch 2, an offset of 2.9 falls in cell 1 and 3.1
  // in cell 2.
  const glm::vec2 c = glm::round((at - grid.origin) / grid.pitch);
  return {static_cast<int>(c.x), static_cast<int>(c.y)};
}

glm::vec2 AutoplayPath::CentreOf(const Grid& grid, int x, int y) {
  return grid.origin + glm::vec2(static_cast<float>(x), static_cast<float>(y)) * grid.pitch;
}

}  // namespace Orvane
