#pragma once
// A field of mining blocks laid out from a layout picture (see TerrainLayout for how a picture
// reads). The picture is centred on the terrain's position and laid flat: its bottom row at the
// lowest z, its left column at the lowest x, one pixel per `blockDistance`. The terrain keeps a
// record per block cell (how much of the block is left and the ore inside), follows every hit,
// and stores all records as one text under its object name (see TerrainSaveText), so a zone comes
// back as the player left it.
//
// Placed blocks stay where the pool keeps its copies: moving a pooled copy under another parent
// costs a walk of the pool's children and a refresh of the copy's subtree per block, which would
// double the time of an instant load. The terrain switches its blocks off itself when it unloads
// or goes; `blocksContainer` is still made and put on the first cell, as the grid's anchor.
//
// Load places one picture row per frame, or everything in one frame; OnLoaded is raised once at
// the end of every load. An unload over frames drops the records at once and switches the blocks
// off a small batch a frame (each takes its collider out of the physics world). A terrain without a readable picture
// logs an error and counts as loaded with no blocks, so its zone still completes its set-up. A second Load before an
// Unload is ignored with a warning. The text is saved when the terrain is destroyed, when the app pauses and when an
// unload begins; a terrain that is not fully loaded leaves the saved text alone, so quitting in the middle of a load or
// after an unload never overwrites a save with a part of it.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/routine/Routine.h"
#include "game/mining/BlockState.h"
#include "game/mining/BlockTable.h"

namespace Orvane {

class MiningBlock;
class TerrainLayout;
class TerrainSaveText;

// How much iron one iron cell of a layout picture holds: a count drawn from minPerBlock up to
// maxPerBlock, the top excluded (engine::Random's integer range).
struct OreRange {
  int minPerBlock = 1;
  int maxPerBlock = 3;
};

class MiningTerrain : public engine::Behaviour {
  ORVANE_COMPONENT(MiningTerrain)
 public:
  engine::Signal<MiningTerrain> OnLoaded;

  std::string diagram;                          // content path of the layout picture ("terrains/Quarry.png")
  float blockDistance = 1.0f;                   // grid pitch, world units
  engine::Ref<engine::Object> blocksContainer;  // the grid's anchor on the first cell; made on first load when unset
  engine::AssetRef<BlockTable> blockTable;      // the kinds the picture's palette may name (checked by --validate)

  std::vector<glm::u8vec4> reference;  // the palette, rebuilt at each load
  std::vector<BlockState> blockStates;

  void Reflect(engine::Visitor& v) override {
    v("diagram", diagram);
    v("blockDistance", blockDistance);
    v("blocksContainer", blocksContainer);
    v("blockTable", blockTable);
  }
  std::string Validate() const override;

  int NumberOfBlocks() const { return numberOfBlocks; }
  int ActiveBlocks() const { return activeBlocks; }
  bool IsLoaded() const { return loaded_; }

  // A layout's iron cells draw their count from `layoutIron` (handed in by the terrain's zone,
  // which knows its ore); without one they hold none. LayoutIronPlaced is what the last load put
  // there, for the zone to spread that much less.
  void Load(bool instant, std::optional<OreRange> layoutIron = std::nullopt);
  int LayoutIronPlaced() const { return layoutIronPlaced_; }
  void Unload(bool instant);
  // Spreads `quantity` ores of `oreType` ("Iron" or any other name for gold) over random blocks,
  // between minPerBlock and maxPerBlock each (both included). Bounds with maxPerBlock below 1,
  // minPerBlock below 0 or above maxPerBlock log an error and spread nothing.
  void SetOresQuantity(std::string_view oreType, int quantity, int minPerBlock, int maxPerBlock);
  void DeactivateBlock(BlockState& record);
  void BlockHit(MiningBlock& block, glm::vec3 point);
  std::string SaveText() const;
  void Save() const;

  // Reads a layout picture by content path; false with a message naming the file otherwise.
  static bool ReadLayout(const std::string& contentPath, TerrainLayout& out, std::string& error);
  // Where the block of the layout's cell (column 0, row 0) stands for a terrain at `centre`: the
  // picture is centred there and laid flat, one pixel per blockDistance; the cell at (column, row)
  // stands (column, 0, row) x blockDistance further on.
  static glm::vec3 FirstCellPosition(glm::vec3 centre, const TerrainLayout& layout, float blockDistance);

  // The terrains that have woken, are active in the loaded scenes and are loaded, in the order
  // they woke: what a walk over the world's objects (some 40,000 in the game, 4 ms) would find
  // and keep loaded, from a list.
  static void LoadedTerrains(std::vector<MiningTerrain*>& out);

  void Awake() override;
  // Records changed in this frame (a hit, a first load, ore spread): they go to the store before
  // the frame ends, so a commit holds the terrain as it was when the ore it released was counted
  // and a zone marked as set up holds the ore it was given.
  void LateUpdate() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

  // Run-time counts (not designer data).
  int numberOfBlocks = 0;  // block cells, mined-out ones included
  int activeBlocks = 0;    // blocks placed by the last load

 private:
  struct Placement;
  engine::Routine LoadRoutine(bool instant, std::optional<OreRange> layoutIron);
  engine::Routine UnloadRoutine(bool instant);
  void FinishLoad(bool hadSave, int oresRead, int oresCreated);
  void PlaceRow(const TerrainLayout& layout, std::size_t& next, Placement& at);
  void PlaceCell(BlockState& record);
  void PrepareContainer(glm::vec3 firstCell);
  int SpreadPass(bool iron, int quantity, int minPerBlock, int maxPerBlock);

  static inline std::vector<engine::Ref<MiningTerrain>> awake_;  // a destroyed one reads null

  std::unordered_map<const MiningBlock*, std::size_t> blockToState;  // live block -> index in blockStates
  bool loading_ = false;
  bool loaded_ = false;
  int layoutIronPlaced_ = 0;
  bool saveable_ = false;  // the records hold a whole load: saving them loses nothing
  bool changedSinceSave_ = false;
  mutable std::string saveText_;  // reused by every save, so a save in play allocates nothing
};

}  // namespace Orvane
