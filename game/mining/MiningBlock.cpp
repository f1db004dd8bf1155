/*
 * Carries a block from the pool to mined out. GetMiningBlock applies the kind before the state,
 * because SetAsBlock refills the hit points that SetState then scales down. GetHit lowers
 * currentHP, releases ore in proportion, derives CurrentState from what is left and hands it to
 * SetVisualBasedOnState. While Light() holds, looks are only recorded in look_ for the drawer;
 * MakePieces replays them once onto real child objects, and later changes go straight to those.
 */
#include "game/mining/MiningBlock.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/BoxCollider.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/LightBlockDrawer.h"
#include "game/mining/MiningBlockPieces.h"
#include "game/utils/ObjectPool.h"

namespace Orvane {
namespace {
using KobResources::KobUtils::ObjectPool;
const glm::quat kIdentity(1, 0, 0, 0);

// Whole numbers with halves to the even neighbour (the default rounding mode).
int RoundEven(double value) { return static_cast<int>(std::nearbyint(value)); }

// Ore that should still be inside when `left` of `total` hit points remain.
int OreTarget(double left, double total, int placed) { return RoundEven(left / total * placed); }
}  // namespace

void MiningBlock::Reflect(engine::Visitor& v) {
  v("blockTable", blockTable);
  v("startingHP", startingHP);
  v("blockName", blockName);
  v("hitEffectName", hitEffectName);
  v("blockObject", blockObject);
  v("ironOresObject", ironOresObject);
  v("topObject", topObject);
  v("topObjRenderer", topObjRenderer);
  v("blockRenderer", blockRenderer);
  v("topObjectHeight", topObjectHeight);
  v("randomTopObjs", randomTopObjs);
  v("shakeTime", shakeTime);
  v("shakeStrength", shakeStrength);
  v("shakeVibrato", shakeVibrato);
  v("blockRoot", blockRoot);
  v("pieces", pieces);
  v("minForce", minForce);
  v("maxForce", maxForce);
  v("BlockSize", BlockSize);
  v.ReadOnly("currentHP", currentHP);
  v.ReadOnly("ironOres", ironOres);
  v.ReadOnly("currentIronOres", currentIronOres);
  v.ReadOnly("goldOres", goldOres);
  v.ReadOnly("currentGoldOres", currentGoldOres);
}

std::string MiningBlock::Validate() const {
  // The negated test also rejects NaN, which a plain startingHP <= 0.0 would let through. GetHit
  // divides by startingHP.
  if (!(startingHP > 0.0)) return "startingHP must be > 0";
  if (minForce > maxForce) return "minForce is above maxForce";
  return {};
}

MiningBlock* MiningBlock::GetMiningBlock(const std::string& name, const glm::vec3& position, float state) {
  if (state == 0.0f) return nullptr;
  engine::Object* copy = ObjectPool::GetObject(kPoolId, position, kIdentity);
  MiningBlock* block = copy ? copy->GetComponent<MiningBlock>() : nullptr;
  if (!block) return nullptr;
  block->SetAsBlock(name);
  block->SetState(state);
  return block;
}

void MiningBlock::SetAsBlock(const std::string& name) {
  const BlockDefinition* kind = blockTable ? blockTable->Find(name) : nullptr;
  if (!kind) {
    engine::Log::Warning("[MiningBlock] There is not a definition for block with name: {}",
                         name.empty() ? "<blank>" : name);
    return;
  }
  kind_ = kind;
  // A light block has no piece objects to write to, so the same choices are noted in look_, and
  // ShowLookOnPieces applies them if the pieces are made later. The recipe's renderers tell which
  // pieces there would be.
  if (Light()) {
    if (const MiningBlockPieces* recipe = Recipe()) {
      if (recipe->topRenderer && !randomTopObjs->empty()) look_.intactTopMesh = true;
      if (recipe->topRenderer) look_.top = PiecesLook::Material::Block;
      if (recipe->bodyRenderer) look_.body = PiecesLook::Material::Block;
    }
    LookChanged();
  }
  if (topObjRenderer && !randomTopObjs->empty()) (*randomTopObjs)[0].mesh.ApplyTo(*topObjRenderer);
  if (topObjRenderer) kind->blockMaterial.ApplyTo(*topObjRenderer);
  if (blockRenderer) kind->blockMaterial.ApplyTo(*blockRenderer);
  // The broken tops now show the kind's inside as their first material: SetVisualBasedOnState
  // reads it from the kind rather than writing it into the list the template's copies share.
  blockName = name;
  startingHP = currentHP = kind->blockHp;
  hitEffectName = kind->hitEffectName;
}

void MiningBlock::SetState(float state) {
  SetVisualBasedOnState(state);
  CurrentState = state;
  // Half of 3 hit points is 1.5 and becomes 2; half of 5 is 2.5 and also becomes 2, as halves go
  // to the even neighbour. CurrentState keeps the unrounded fraction until the next hit recomputes
  // it from the hit points.
  currentHP = RoundEven(startingHP * state);
  // A block standing with a sliver of its hit points (a fractional hit saved as 0.1 of 3) would
  // round to 0 and then ignore every hit: a standing block keeps at least one hit point.
  if (state > 0.0f && currentHP <= 0.0) currentHP = std::min(1.0, startingHP);
}

// Iron decides the body's material and whether the veins show, so the look is redone; gold changes
// neither. On a damaged block with broken tops to choose from, the refresh also draws a new random
// one.
void MiningBlock::SetIronOres(int quantity) {
  ironOres = currentIronOres = quantity;
  SetVisualBasedOnState(CurrentState);
}

void MiningBlock::SetGoldOres(int quantity) { goldOres = currentGoldOres = quantity; }

void MiningBlock::GetHit(double damage, const glm::vec3& point, const glm::vec3& normal) {
  // A block at 0 ignores further hits, so it cannot be announced as mined twice.
  if (currentHP <= 0.0) return;
  MakePieces();  // the hit moves them: the effect stands on the top, the body sinks, the root shakes
  // The flag lasts for one hit: it suppresses this effect and is cleared at once.
  if (ignoreHitEffect)
    ignoreHitEffect = false;
  else
    ShowHitEffect(normal);
  currentHP = std::min(std::max(currentHP - damage, 0.0), startingHP);
  // With 5 iron, 3 hit points and damage 1, the targets are 3 (from 3.33), 2 (from 1.67) and 0, so
  // the hits release 2, 1 and 2 pieces. Subtracting from what is still inside, not from a per-hit
  // share, keeps rounding from losing or adding a piece.
  if (ironOres > 0) {
    const int target = OreTarget(currentHP, startingHP, ironOres);
    ReleaseOres("Iron", currentIronOres - target, point);
    currentIronOres = target;
  }
  if (goldOres > 0) {
    const int target = OreTarget(currentHP, startingHP, goldOres);
    ReleaseOres("Gold", currentGoldOres - target, point);
    currentGoldOres = target;
  }
  CurrentState = static_cast<float>(currentHP / startingHP);
  SetVisualBasedOnState(CurrentState);
  if (currentHP <= 0.0) {
    currentHP = 0.0;
    // Listeners run while the block is still switched on, with its hit points and ore already at
    // their final values. OnBlockHit follows below, so on the last hit its listeners receive a
    // block that has been switched off here.
    OnBlockMined.Raise(*this);
    GetObject().SetActive(false);
  } else {
    Shake();
  }
  OnBlockHit.Raise(*this, point);
}

void MiningBlock::ShowHitEffect(const glm::vec3& normal) {
  if (hitEffectName.empty()) return;
  const glm::vec3 at = topObject ? topObject->GetTransform().Position() : GetTransform().Position();
  const glm::vec3 flat(normal.x, 0.0f, normal.z);
  // A normal that is almost vertical leaves nothing to normalise once flattened; dividing by that
  // length would give an invalid rotation, so the effect then keeps the identity facing.
  const float length = glm::length(flat);
  const glm::quat facing = length > 1e-5f ? glm::quatLookAtLH(flat / length, glm::vec3(0, 1, 0)) : kIdentity;
  ObjectPool::GetObject(hitEffectName, at, facing);
}

void MiningBlock::Shake() {
  if (!blockRoot || shakeTime <= 0.0f) return;
  engine::Tweens::ShakePosition(*blockRoot, shakeTime, glm::vec3(shakeStrength), shakeVibrato, 90.0f, false, true)
      .Replace();
}

// Only the first letter of `ore` is read: 'I' means iron, anything else gold. A zero or negative
// count releases nothing, which happens when a hit is too small to move the rounded target.
void MiningBlock::ReleaseOres(const char* ore, int count, const glm::vec3& point) {
  static const std::string kinds[] = {"Iron", "Gold"};  // built once: a piece costs no string
  const std::string& kind = ore[0] == 'I' ? kinds[0] : kinds[1];
  for (int i = 0; i < count; ++i)
    if (CollectableOre* piece = CollectableOre::GetOre(kind, point, kIdentity, false))
      piece->AddForce(glm::vec3(0.0f, engine::Random::Range(minForce, maxForce), 0.0f));
}

void MiningBlock::SetVisualBasedOnState(float state) {
  // The recorded look can describe only a whole block, so any other state makes the pieces first.
  // Light() is then false and the object path below runs.
  if (Light() && state != 1.0f) MakePieces();
  if (Light()) {
    SetLightLook();
    return;
  }
  if (blockObject) {
    engine::Transform& body = blockObject->GetTransform();
    const glm::vec3 scale = body.LocalScale();
    body.SetLocalScale({scale.x, state, scale.z});
    if (topObject) {
      engine::Transform& top = topObject->GetTransform();
      const glm::vec3 p = top.LocalPosition();
      // The top follows the body's shrinking scale: at state 0.5 a topObjectHeight of 1.82 puts it
      // at 0.91.
      top.SetLocalPosition({p.x, topObjectHeight * state, p.z});
    }
  }
  const std::vector<TopObjectSettings>& tops = *randomTopObjs;
  if (state < 1.0f && tops.size() > 1) {
    // Entry 0 is the intact top, so the draw starts at 1, and a list with fewer than two entries
    // keeps its mesh. The draw comes before the renderer check, so a missing renderer does not
    // shift the random sequence.
    const TopObjectSettings& look = tops[engine::Random::Range(1, static_cast<int>(tops.size()))];
    if (topObjRenderer) {
      look.mesh.ApplyTo(*topObjRenderer);
      (kind_ ? kind_->rockInsideMaterial : look.material0).ApplyTo(*topObjRenderer);
    }
  } else if (state >= 1.0f) {
    if (topObjRenderer && !tops.empty()) tops[0].mesh.ApplyTo(*topObjRenderer);
    if (topObjRenderer && kind_) kind_->blockMaterial.ApplyTo(*topObjRenderer);
    if (ironOresObject) {
      const glm::vec3 angles(engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                             engine::Random::Range(0.0f, 360.0f));
      ironOresObject->GetTransform().SetLocalRotation(glm::quat(glm::radians(angles)));
    }
  }
  if (blockRenderer && kind_) (ironOres > 0 ? kind_->ironBlockMaterial : kind_->blockMaterial).ApplyTo(*blockRenderer);
  if (ironOresObject && ironOresObject->ActiveSelf() != (ironOres > 0)) ironOresObject->SetActive(ironOres > 0);
}

void MiningBlock::UpdateBlockSize() {
  MakePieces();
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetSize({BlockSize.x, 2.0f, BlockSize.z});
  // Only the stored height changes here; the top piece moves when SetVisualBasedOnState next runs.
  // A BlockSize.y of 2 gives 3.64.
  topObjectHeight = BlockSize.y * 1.82f;
  if (topObject) topObject->GetTransform().SetLocalScale(BlockSize);
  if (blockObject && blockObject->Parent()) blockObject->Parent()->GetTransform().SetLocalScale(BlockSize);
  if (ironOresObject)
    ironOresObject->GetTransform().SetLocalScale({1.0f / BlockSize.x, BlockSize.y, 1.0f / BlockSize.x});
}

// ---- light blocks ----

const MiningBlockPieces* MiningBlock::Recipe() const {
  // Reads the template itself, not a copy, so a light block can learn which pieces it would have
  // without making them.
  const engine::Object* root = pieces.Get();
  return root ? root->GetComponent<MiningBlockPieces>() : nullptr;
}

// What SetVisualBasedOnState does to pieces for state 1, done to the look, with the same random
// numbers drawn for the same pieces.
void MiningBlock::SetLightLook() {
  if (const MiningBlockPieces* recipe = Recipe()) {
    if (recipe->body) {
      look_.whole = true;
      look_.topHeight = topObjectHeight * 1.0f;  // as topObjectHeight * state for state 1
    }
    if (recipe->topRenderer && !randomTopObjs->empty()) look_.intactTopMesh = true;
    if (recipe->topRenderer && kind_) look_.top = PiecesLook::Material::Block;
    if (recipe->veins) {
      // Drawn even when the block holds no iron, as the object path does; skipping it would shift
      // the random numbers of everything after it.
      const glm::vec3 angles(engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                             engine::Random::Range(0.0f, 360.0f));
      look_.veinsTurned = true;
      look_.veinsRotation = glm::quat(glm::radians(angles));
    }
    if (recipe->bodyRenderer && kind_)
      look_.body = ironOres > 0 ? PiecesLook::Material::Iron : PiecesLook::Material::Block;
    if (recipe->veins) {
      look_.veinsSet = true;
      look_.veinsShown = ironOres > 0;
    }
  }
  LookChanged();
}

void MiningBlock::LookChanged() {
  // With no drawer holding the block, the change simply stays in look_, where MakePieces finds it.
  if (LightBlockDrawer* drawer = drawnBy_.Get()) drawer->Changed(*this);
}

void MiningBlock::MakePieces() {
  if (!Light()) return;
  // Leaves the drawer before the objects exist, so the block is not shown twice. piecesMade_ is
  // set before Instantiate, so a nested call would stop at the Light() guard instead of making a
  // second set.
  if (LightBlockDrawer* drawer = drawnBy_.Get()) drawer->Remove(*this);
  piecesMade_ = true;
  engine::Object* made = engine::Instantiate(*pieces.Get(), &GetObject());
  if (const auto* recipe = made->GetComponent<MiningBlockPieces>()) {
    blockObject = recipe->body;
    ironOresObject = recipe->veins;
    topObject = recipe->top;
    topObjRenderer = recipe->topRenderer;
    blockRenderer = recipe->bodyRenderer;
  }
  // A root named by the template is kept; otherwise the new pieces' root is what Shake moves.
  if (!blockRoot) blockRoot = made;
  ShowLookOnPieces();
}

// The look's settings, applied as the calls that made it would have applied them.
void MiningBlock::ShowLookOnPieces() {
  // Each setting is applied only if it was recorded; the rest keep the template's own values. The
  // scale is a plain 1 because a look exists only for whole blocks.
  if (look_.whole && blockObject) {
    engine::Transform& body = blockObject->GetTransform();
    const glm::vec3 scale = body.LocalScale();
    body.SetLocalScale({scale.x, 1.0f, scale.z});
    if (topObject) {
      engine::Transform& top = topObject->GetTransform();
      const glm::vec3 p = top.LocalPosition();
      top.SetLocalPosition({p.x, look_.topHeight, p.z});
    }
  }
  if (topObjRenderer && look_.intactTopMesh && !randomTopObjs->empty())
    (*randomTopObjs)[0].mesh.ApplyTo(*topObjRenderer);
  if (topObjRenderer && kind_ && look_.top == PiecesLook::Material::Block)
    kind_->blockMaterial.ApplyTo(*topObjRenderer);
  if (blockRenderer && kind_ && look_.body != PiecesLook::Material::Template)
    (look_.body == PiecesLook::Material::Iron ? kind_->ironBlockMaterial : kind_->blockMaterial)
        .ApplyTo(*blockRenderer);
  if (ironOresObject && look_.veinsTurned) ironOresObject->GetTransform().SetLocalRotation(look_.veinsRotation);
  if (ironOresObject && look_.veinsSet && ironOresObject->ActiveSelf() != look_.veinsShown)
    ironOresObject->SetActive(look_.veinsShown);
}

void MiningBlock::OnEnable() {
  // Runs at each switch-on, so a reused block that is still light is listed again, while one that
  // already has pieces needs nothing. If the drawer cannot take the block, it gets real pieces so
  // that it still shows.
  if (!Light()) return;
  if (LightBlockDrawer& drawer = LightBlockDrawer::Current(); drawer.CanDraw(*this))
    drawer.Add(*this);
  else
    MakePieces();
}

void MiningBlock::OnDisable() {
  // The counterpart of OnEnable: a light block leaves the drawer while it is switched off.
  if (LightBlockDrawer* drawer = drawnBy_.Get()) drawer->Remove(*this);
}

engine::Object& MiningBlock::OresContainer() {
  if (!oresContainer_) oresContainer_ = engine::World::Current().CreateObject("OresContainer");
  return *oresContainer_;
}

void MiningBlock::ClearContainer() {
  // The children are switched off, not destroyed. Calling this before the container exists creates
  // an empty one.
  engine::Object& container = OresContainer();
  for (std::size_t i = 0; i < container.ChildCount(); ++i) container.GetChild(i)->SetActive(false);
}

ORVANE_REGISTER_COMPONENT(MiningBlock);

}  // namespace Orvane
