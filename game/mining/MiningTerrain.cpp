/*
 * Turns a layout picture into a field of pooled blocks and keeps one record per block cell, from
 * which the save text is built. Load reads the picture and places the cells row by row, taking
 * state and ore from the saved text if there is one. Hits then reach the records through
 * blockToState, and LateUpdate writes changes at most once a frame. Unload saves, drops the
 * records and switches the blocks off. The saveable_ flag ties this together: only a completed
 * load sets it, unloading clears it, and Save does nothing without it.
 */
#include "game/mining/MiningTerrain.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/data/ContentLibrary.h"
#include "engine/render/ImageFile.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/store/StoreService.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/TerrainLayout.h"
#include "game/mining/TerrainSaveText.h"

namespace Orvane {

constexpr std::size_t kBlocksOffPerFrame = 25;  // blocks an unload over frames switches off per frame
namespace fs = std::filesystem;

// Where the rows of one load stand in the world, and what the load has counted so far.
struct MiningTerrain::Placement {
  glm::vec3 origin{0.0f};  // world position of cell (0, 0)
  // Null when nothing was stored. Otherwise it points at a local of LoadRoutine, which the
  // coroutine frame keeps alive from one frame to the next.
  const TerrainSaveText* save = nullptr;
  std::optional<OreRange> iron;  // what a layout's iron cell holds, when the zone handed a range in
  int oresRead = 0;
  int oresCreated = 0;
};

bool MiningTerrain::ReadLayout(const std::string& contentPath, TerrainLayout& out, std::string& error) {
  if (contentPath.empty()) {
    error = "no layout picture is set (diagram)";
    return false;
  }
  fs::path path(contentPath);
  // Relative paths are taken from the content folder; an absolute path, or one read with no
  // current library, is used as given.
  if (path.is_relative())
    if (const engine::ContentLibrary* library = engine::ContentLibrary::Current())
      path = fs::path(library->Dir()) / path;
  int width = 0, height = 0;
  if (!engine::ImageFile::ReadSize(path.string(), width, height, error)) return false;
  // The size is checked before the pixels are loaded, so a picture of unusable size is refused
  // without decoding it.
  if (std::string problem = TerrainLayout::CheckSize(width, height); !problem.empty()) {
    error = "layout picture '" + contentPath + "': " + problem;
    return false;
  }
  engine::RgbaImage image;
  if (!engine::ImageFile::Load(path.string(), image, error)) return false;
  if (out.Read(image, error)) return true;
  error = "layout picture '" + contentPath + "': " + error;
  return false;
}

// The extra half pitch is there because positions are block centres, not corners. A 5 x 4 picture
// with blockDistance 2 has half sizes 5 and 4, so the first cell stands at x - 4 and z - 3, and
// the pixel in column 4 at x + 4. The full picture width counts, palette column included.
glm::vec3 MiningTerrain::FirstCellPosition(glm::vec3 centre, const TerrainLayout& layout, float blockDistance) {
  const glm::vec2 half = glm::vec2(layout.Width(), layout.Height()) * (blockDistance * 0.5f);
  return {centre.x - half.x + blockDistance * 0.5f, centre.y, centre.z - half.y + blockDistance * 0.5f};
}

std::string MiningTerrain::Validate() const {
  const fs::path path(diagram);
  // Looks for a \"..\" component anywhere in the path, even where the path as a whole would end up
  // inside the folder again.
  const bool escapes = std::any_of(path.begin(), path.end(), [](const fs::path& p) { return p == ".."; });
  if (!diagram.empty() && (path.is_absolute() || escapes))
    return "diagram: '" + diagram + "' must be a path inside the content folder";
  TerrainLayout layout;
  std::string error;
  if (!ReadLayout(diagram, layout, error)) return "diagram: " + error;
  // From here on problems are collected and joined with semicolons, so one run reports them
  // together; the checks above stop at the first.
  std::string problems;
  auto add = [&problems](const std::string& p) { problems += (problems.empty() ? "" : "; ") + p; };
  for (int k : layout.TranslucentEntries())
    add(fmt::format("palette entry {} (pixel {} from the top of the right column) is not opaque", k, k));
  if (layout.Cells().empty()) add("the picture has no block cell");
  if (blockTable) {
    // A set, so a missing kind is reported once however many cells use it, in ascending order.
    std::set<int> missing;
    for (const LayoutCell& cell : layout.Cells())
      if (!blockTable->definitionsDictionary.count(TerrainLayout::BlockTypeName(cell.kind))) missing.insert(cell.kind);
    for (int k : missing)
      add(fmt::format("block kind {} is not in the block table '{}'", TerrainLayout::BlockTypeName(k),
                      blockTable.path));
  }
  return problems.empty() ? problems : "diagram '" + diagram + "': " + problems;
}

void MiningTerrain::Awake() {
  // Terrains join the list as they wake, which gives LoadedTerrains its order.
  awake_.emplace_back(this);
  // The event is shared by all blocks, so hits on blocks of other terrains arrive here too;
  // BlockHit sorts them out through blockToState.
  ListenForLife(MiningBlock::OnBlockHit, [this](MiningBlock& block, glm::vec3 point) { BlockHit(block, point); });
}

void MiningTerrain::OnDestroy() {
  // Must come while the records are still in place, since the text is built from them.
  Save();
  // The blocks live under the pool, so a terrain that goes without an unload gives them back.
  for (BlockState& record : blockStates)
    if (MiningBlock* block = record.blockObj.Get(); block && !block->GetObject().DestroyRequested())
      block->GetObject().SetActive(false);
}

void MiningTerrain::LoadedTerrains(std::vector<MiningTerrain*>& out) {
  // Dead entries go first, so the loop below can dereference each ref without a check. Results are
  // appended; out is not cleared.
  std::erase_if(awake_, [](const engine::Ref<MiningTerrain>& t) { return !t; });
  for (const engine::Ref<MiningTerrain>& t : awake_)
    if (t->IsLoaded() && t->GetObject().ActiveInHierarchy()) out.push_back(t.Get());
}

void MiningTerrain::OnApplicationPause(bool paused) {
  if (paused) Save();
}

void MiningTerrain::Load(bool instant, std::optional<OreRange> layoutIron) {
  if (loading_ || loaded_) {
    engine::Log::Warning("[MiningTerrain] {} is already loaded; Load ignored until it is unloaded", GetObject().Name());
    return;
  }
  // Set before the routine starts, so a second Load is refused while rows are still being placed
  // over several frames.
  loading_ = true;
  layoutIronPlaced_ = 0;
  engine::StartRoutine(*this, LoadRoutine(instant, layoutIron));
}

// Even an instant unload waits 0.2 seconds first. The terrain still counts as loaded during that
// wait, so a Load made then is ignored.
void MiningTerrain::Unload(bool instant) { engine::StartRoutine(*this, UnloadRoutine(instant)); }

engine::Routine MiningTerrain::LoadRoutine(bool instant, std::optional<OreRange> layoutIron) {
  const std::string& name = GetObject().Name();
  // The object name is the storage key, the same one Save writes to; two terrains with the same
  // name would share one save.
  const std::string text = engine::Store().GetString(name);
  numberOfBlocks = activeBlocks = 0;
  TerrainLayout layout;
  std::string error;
  if (!ReadLayout(diagram, layout, error)) {
    engine::Log::Error("[MiningTerrain] {} has no usable layout picture ({}); it counts as loaded with no blocks", name,
                       error);
    loading_ = false;
    loaded_ = true;  // the saved text stays as it is, for when the picture comes back
    OnLoaded.Raise();
    co_return;
  }
  reference = layout.Palette();
  Placement at;
  at.origin = FirstCellPosition(GetTransform().Position(), layout, blockDistance);
  PrepareContainer(at.origin);
  TerrainSaveText save;
  if (!text.empty()) {
    // The grid is one column narrower than the picture because the right column holds the palette.
    save.Parse(text, layout.Width() - 1, layout.Height());
    // Any stored text counts as a save, even a damaged one, and so rules out drawing new iron for
    // the layout's iron cells.
    at.save = &save;
    if (save.DamagedEntries() > 0)
      engine::Log::Warning("[MiningTerrain] {}: {} damaged saved entries read as far as they go (first: \"{}\")", name,
                           save.DamagedEntries(), save.FirstDamage());
  }
  at.iron = layoutIron;
  blockStates.reserve(blockStates.size() + layout.Cells().size());
  blockToState.reserve(blockToState.size() + layout.Cells().size());
  std::size_t next = 0;
  // The counter only limits the number of calls: PlaceRow follows next, so picture rows without
  // cells are passed over and calls left at the end return at once.
  for (int row = 0; row < layout.Height() - 1; ++row) {
    PlaceRow(layout, next, at);
    if (!instant) co_await engine::NextFrame();
  }
  FinishLoad(at.save != nullptr, at.oresRead, at.oresCreated);
}

void MiningTerrain::PrepareContainer(glm::vec3 firstCell) {
  if (!blocksContainer) blocksContainer = GetObject().GetWorld()->CreateObject("BlocksContainer");
  engine::Object& container = *blocksContainer;
  container.GetTransform().SetPosition(firstCell);
  container.SetParent(&GetObject(), true);
}

// Places the cells of the picture row that `next` starts, leaving `next` at the following row.
void MiningTerrain::PlaceRow(const TerrainLayout& layout, std::size_t& next, Placement& at) {
  const std::vector<LayoutCell>& cells = layout.Cells();
  if (next >= cells.size()) return;
  const int row = cells[next].row;
  // Relies on the cells of one row lying next to each other in the list.
  for (; next < cells.size() && cells[next].row == row; ++next) {
    const LayoutCell& cell = cells[next];
    BlockState record;
    record.gridPositionX = cell.gridPositionX;
    record.gridPositionY = cell.gridPositionY;
    record.worldPosition = at.origin + glm::vec3(cell.column, 0.0f, cell.row) * blockDistance;
    record.blockType = TerrainLayout::BlockTypeName(cell.kind);
    record.state = 1.0f;
    // A cell the save does not mention starts whole and without ore; the layout's iron is drawn
    // only when there is no save at all.
    if (at.save) {
      if (const SavedCell* saved = at.save->Find(cell.gridPositionX, cell.gridPositionY)) {
        record.state = saved->state;
        record.ironOres = saved->ironOres;
        record.goldOres = saved->goldOres;
        at.oresRead += saved->ironOres;
      }
    } else if (cell.iron && at.iron) {
      // The top is excluded: bounds of 1 and 3 give 1 or 2 pieces.
      record.ironOres = engine::Random::Range(at.iron->minPerBlock, at.iron->maxPerBlock);
      layoutIronPlaced_ += record.ironOres;
      at.oresCreated += record.ironOres;
    }
    ++numberOfBlocks;
    blockStates.push_back(std::move(record));
    PlaceCell(blockStates.back());
  }
}

// The record must be the last one in blockStates, because its index is taken from the size. If no
// block comes back, the record stays without an object and is still saved.
void MiningTerrain::PlaceCell(BlockState& record) {
  MiningBlock* block = MiningBlock::GetMiningBlock(record.blockType, record.worldPosition, record.state);
  if (!block) return;
  record.blockObj = block;
  // An index rather than a pointer, so the entry stays right if the vector grows and moves its
  // records.
  blockToState[block] = blockStates.size() - 1;
  // Setting iron refreshes the whole look again; a copy that already holds the count needs none.
  if (block->ironOres != record.ironOres || block->currentIronOres != record.ironOres)
    block->SetIronOres(record.ironOres);
  block->SetGoldOres(record.goldOres);
  ++activeBlocks;
}

void MiningTerrain::FinishLoad(bool hadSave, int oresRead, int oresCreated) {
  const std::string& name = GetObject().Name();
  if (hadSave)
    engine::Log::Info("{} terrain has a save. It loaded {} ores.", name, oresRead);
  else
    engine::Log::Info("{} terrain is newly created. It included {} ores.", name, oresCreated);
  // The flags are set before OnLoaded is raised, so a listener already finds the terrain loaded
  // and able to save, for example when it spreads ore.
  loading_ = false;
  loaded_ = true;
  saveable_ = true;
  changedSinceSave_ = !hadSave;  // the ore a new terrain was given is saved with its zone's set-up
  OnLoaded.Raise();
}

engine::Routine MiningTerrain::UnloadRoutine(bool instant) {
  co_await engine::Seconds(0.2);
  Save();  // the records are dropped next: the save keeps what they held
  // With saveable_ off, a later pause or destruction cannot replace the stored text with an empty
  // one.
  loaded_ = saveable_ = false;
  // The refs are copied out because the records are cleared before the loop, which may run over
  // many frames; a block destroyed meanwhile reads as null.
  std::vector<engine::Ref<MiningBlock>> live;
  live.reserve(blockToState.size());
  for (const auto& entry : blockStates)
    if (entry.blockObj) live.push_back(entry.blockObj);
  blockToState.clear();
  blockStates.clear();
  // Switching a block off takes its collider out of the physics world: a few hundred a frame keep
  // a large terrain's unload from costing one long frame.
  for (std::size_t i = 0; i < live.size(); ++i) {
    // A load begun meanwhile may have taken a block back from the pool: that one stays on.
    if (MiningBlock* block = live[i].Get(); block && !blockToState.count(block)) block->GetObject().SetActive(false);
    // Pauses after each full batch: 60 blocks go off as 25, 25 and 10.
    if (!instant && (i + 1) % kBlocksOffPerFrame == 0) co_await engine::NextFrame();
  }
  if (!instant) co_await engine::NextFrame();
  for (std::size_t i = 0; i < GetObject().ChildCount(); ++i) {
    GetObject().GetChild(i)->SetActive(false);
    if (!instant) co_await engine::NextFrame();
  }
  GetObject().SetActive(false);
}

void MiningTerrain::BlockHit(MiningBlock& block, glm::vec3) {
  const auto found = blockToState.find(&block);
  // Not found means the block belongs to something else or was already taken out by
  // DeactivateBlock.
  if (found == blockToState.end()) return;
  BlockState& record = blockStates[found->second];
  record.state = block.CurrentState;
  record.ironOres = block.currentIronOres;
  record.goldOres = block.currentGoldOres;
  changedSinceSave_ = true;
  // The record reference stays valid through this call: only the map entry is erased, not the
  // record.
  if (record.state <= 0.0f) DeactivateBlock(record);
}

void MiningTerrain::LateUpdate() {
  if (!changedSinceSave_) return;
  // One flag covers the whole frame, so several hits in a frame cost a single write.
  changedSinceSave_ = false;
  Save();
}

// Gives the block up but keeps its record, so the cell is still saved as mined out. The map entry
// and the ref must both go, or a pooled copy reused elsewhere would still be tied to this record.
// activeBlocks is not lowered, as it counts what the load placed.
void MiningTerrain::DeactivateBlock(BlockState& record) {
  MiningBlock* block = record.blockObj.Get();
  if (!block) return;
  blockToState.erase(block);
  record.state = block->CurrentState;
  block->GetObject().SetActive(false);
  record.blockObj = nullptr;
}

std::string MiningTerrain::SaveText() const {
  std::string text;
  // Only a size hint; the string grows if the entries need more.
  text.reserve(blockStates.size() * 14);
  for (const BlockState& r : blockStates)
    TerrainSaveText::AppendEntry(text, r.gridPositionX, r.gridPositionY, r.state, r.ironOres, r.goldOres);
  return text;
}

void MiningTerrain::Save() const {
  if (!saveable_ || !engine::World::HasCurrent()) return;
  saveText_.clear();
  // Mined-out records are passed on as well, because a cell missing from the text would come back
  // whole at the next load.
  for (const BlockState& r : blockStates)
    TerrainSaveText::AppendEntry(saveText_, r.gridPositionX, r.gridPositionY, r.state, r.ironOres, r.goldOres);
  engine::Store().SetString(GetObject().Name(), saveText_);
}

void MiningTerrain::SetOresQuantity(std::string_view oreType, int quantity, int minPerBlock, int maxPerBlock) {
  // The loop below also depends on this check: with both bounds at 0 no pass could place anything
  // and it would never end.
  if (maxPerBlock < 1 || minPerBlock < 0 || minPerBlock > maxPerBlock) {
    engine::Log::Error(
        "[MiningTerrain] {}: SetOresQuantity(\"{}\", {}, {}, {}) needs 0 <= minPerBlock <= maxPerBlock and "
        "maxPerBlock >= 1; nothing spread",
        GetObject().Name(), oreType, quantity, minPerBlock, maxPerBlock);
    return;
  }
  changedSinceSave_ = true;
  const bool iron = oreType == "Iron";
  // With minPerBlock at 0 a pass may place nothing, and the loop simply tries again. A terrain
  // without records places nothing.
  while (quantity > 0 && !blockStates.empty()) {
    const int placed = SpreadPass(iron, quantity, minPerBlock, maxPerBlock);
    engine::Log::Info("Excedent {} ores added to blocks: {}", oreType, placed);
    quantity -= placed;
  }
}

// One pass over all records: each record is picked at most once and its count replaced.
int MiningTerrain::SpreadPass(bool iron, int quantity, int minPerBlock, int maxPerBlock) {
  std::vector<std::size_t> candidates(blockStates.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
  int total = 0;
  while (quantity > 0 && !candidates.empty()) {
    // The + 1 makes the upper bound inclusive: 1 to 3 draws from Range(1, 4), so 3 can come up.
    int b = engine::Random::Range(minPerBlock, maxPerBlock + 1);
    const std::size_t pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
    // The last pick takes only what remains: a draw of 3 with 2 left places 2, so the total never
    // exceeds the quantity.
    b = std::min(b, quantity);
    BlockState& record = blockStates[candidates[pick]];
    (iron ? record.ironOres : record.goldOres) = b;
    // A record without a live block still gets its count; otherwise the block is updated along
    // with it.
    if (MiningBlock* block = record.blockObj.Get()) iron ? block->SetIronOres(b) : block->SetGoldOres(b);
    // Removes the pick by moving the last candidate into its slot, with no shifting: picking slot
    // 1 of 0, 1, 2, 3 leaves 0, 3, 2. The order changes, which does not matter for random picks.
    candidates[pick] = candidates.back();
    candidates.pop_back();
    quantity -= b;
    total += b;
  }
  return total;
}

ORVANE_REGISTER_COMPONENT(MiningTerrain);

}  // namespace Orvane
