#pragma once
// One cell of a mining terrain: a rock column with hit points that may hold iron and gold. Each
// hit removes hit points, sinks the column to the fraction left and releases ore pieces in the
// same proportion, so the last piece leaves with the last hit point; a block with nothing left
// announces itself as mined and switches off, which returns it to the pool. Every kind shares
// one pooled template ("MiningBlockBase"); the kind (looks, hit points, hit effect) comes from
// the block table when the block is placed.
//
// Template shape: the root carries this behaviour and the box collider; blockObject is the body
// column (its vertical scale is the state, its mesh child sits on its base), topObject the top
// piece, ironOresObject the veins shown when the block holds iron, blockRoot what a hit shakes.
// The pooled block keeps those pieces in a template of their own (`pieces`): while it stands
// whole and unhit it is light, one object whose pieces the world's LightBlockDrawer draws where
// they would stand; it makes them as its children the first time it needs them as
// objects (its first hit, a state below whole, UpdateBlockSize) and keeps them from then on. Either
// way it consumes the same random numbers, raises the same events and shows the same look.
#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/mining/BlockTable.h"
#include "game/mining/PiecesLook.h"
#include "game/mining/TopObjectSettings.h"

namespace Orvane {

class LightBlockDrawer;
class MiningBlockPieces;

class MiningBlock : public engine::Behaviour {
  ORVANE_COMPONENT(MiningBlock)
 public:
  static constexpr const char* kPoolId = "MiningBlockBase";

  // After every hit that reached a living block, the mining one included (block, point).
  static inline engine::Event<MiningBlock&, glm::vec3> OnBlockHit;
  // When a hit brings the hit points to 0.
  static inline engine::Event<MiningBlock&> OnBlockMined;

  engine::AssetRef<BlockTable> blockTable;
  double startingHP = 3.0;  // hit points when intact
  double currentHP = 3.0;   // hit points left
  std::string blockName;    // kind
  std::string hitEffectName;
  engine::Ref<engine::Object> blockObject;           // the body; its vertical scale is the state
  engine::Ref<engine::Object> ironOresObject;        // iron veins, shown when the block holds iron
  engine::Ref<engine::Object> topObject;             // the top piece; sinks with the state
  engine::Ref<engine::MeshRenderer> topObjRenderer;  // the top piece's mesh and material
  engine::Ref<engine::MeshRenderer> blockRenderer;   // the body's look
  float topObjectHeight = 1.0f;                      // height of the top piece over the body's base when intact, units
  // [0] intact top, [1..] broken tops; shared by the copies of a template. Once a kind is applied
  // the broken tops' first material is its rockInsideMaterial.
  engine::Shared<std::vector<TopObjectSettings>> randomTopObjs;
  float shakeTime = 0.5f;      // seconds
  float shakeStrength = 0.1f;  // units
  int shakeVibrato = 50;
  engine::Ref<engine::Object> blockRoot;  // what a hit shakes; none shakes nothing (made pieces: their root)
  // The pieces as a template of their own, MiningBlockPieces at its root; none for a block whose
  // template holds its pieces (the fields above then name them from the start).
  engine::TemplateRef pieces;
  float minForce = 3.0f;  // range of the upward speed of a released piece, units/s
  float maxForce = 5.0f;
  glm::vec3 BlockSize{1.0f};  // size of the cell, used by UpdateBlockSize
  bool ignoreHitEffect = false;
  int ironOres = 0, currentIronOres = 0;  // placed, and still inside
  int goldOres = 0, currentGoldOres = 0;
  float CurrentState = 1.0f;  // fraction of hit points left: 1 intact, 0 mined out

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  const std::string& BlockName() const { return blockName; }
  const BlockDefinition* Kind() const { return kind_; }
  // No pieces as objects yet: the block is drawn by the LightBlockDrawer from its look.
  bool Light() const { return pieces && !piecesMade_; }
  const PiecesLook& Look() const { return look_; }
  // Makes the pieces from `pieces` under the block, showing its look, if it has none yet; a hit
  // does it first.
  void MakePieces();
  int CurrentIron() const { return currentIronOres; }
  int CurrentGold() const { return currentGoldOres; }

  // A switched-on block of kind `name` from the pool at position, set to `state`; none when
  // state is 0 (a mined-out cell) or the pool has no block.
  static MiningBlock* GetMiningBlock(const std::string& name, const glm::vec3& position, float state);

  // Applies a kind from blockTable; an unknown kind is logged and the block keeps its old one.
  void SetAsBlock(const std::string& name);
  // Sets the fraction of hit points left directly (a saved cell being placed). Ore counts stay.
  virtual void SetState(float state);
  // One hammer hit: damage in hit points, point where ore pieces appear, normal the horizontal
  // direction from the block towards the miner.
  virtual void GetHit(double damage, const glm::vec3& point, const glm::vec3& normal);

  // Set both the placed and the remaining count; iron also refreshes the look.
  void SetIronOres(int quantity);
  void SetGoldOres(int quantity);
  void SetVisualBasedOnState(float state);
  void SetIgnoreHitEffect() { ignoreHitEffect = true; }
  // Fits collider and pieces to BlockSize (a layout tool; the game does not call it).
  void UpdateBlockSize();

  // An empty object named "OresContainer", made on first use, and switching off its children.
  static engine::Object& OresContainer();
  static void ClearContainer();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  void ShowHitEffect(const glm::vec3& normal);
  void Shake();
  // Releases `count` pieces of `ore` at point, each pushed up at a random speed.
  void ReleaseOres(const char* ore, int count, const glm::vec3& point);

 private:
  friend class LightBlockDrawer;
  // The pieces template's root record, or null.
  const MiningBlockPieces* Recipe() const;
  // A light block's SetVisualBasedOnState for a whole block, on its look.
  void SetLightLook();
  void LookChanged();
  void ShowLookOnPieces();

  const BlockDefinition* kind_ = nullptr;  // owned by the table
  PiecesLook look_;
  bool piecesMade_ = false;
  std::uint32_t drawnAt_ = 0;  // its place in the drawer's list, plus 1; 0 while not drawn
  engine::Ref<LightBlockDrawer> drawnBy_;
  static inline engine::Ref<engine::Object> oresContainer_;
};

}  // namespace Orvane
