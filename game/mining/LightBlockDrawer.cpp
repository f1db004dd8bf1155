/*
 * Draws light blocks from three caches: a plan per pieces template (PlanOf, Read), a look index
 * per piece for each distinct signature (LooksOf, LookFor), and a world box per block (InView).
 * Add and Remove keep lights_, bounds_ and each block's drawnAt_ in step, while Changed only drops
 * a look pointer for LooksOf to find again. On the render system's OnSubmit, Submit runs InView,
 * which resolves looks, refreshes stale boxes, culls, and passes on what Pieces places. Plans,
 * signatures and looks are added but not removed, so the indices and pointers between them stay
 * valid.
 */
#include "game/mining/LightBlockDrawer.h"

#include <utility>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Frustum.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningBlockPieces.h"

namespace Orvane {
namespace {

// Copies the same fields that LookFor puts in its key. A setting added to one must go in the other
// too, or two different looks would share one entry.
void CopySettings(const engine::MeshRenderer& from, engine::MeshRenderer& to) {
  to.mesh = from.mesh;
  to.bevel = from.bevel;
  to.segments = from.segments;
  to.color = from.color;
  to.texture = from.texture;
  to.lit = from.lit;
  to.castShadows = from.castShadows;
  to.receiveShadows = from.receiveShadows;
  to.transparent = from.transparent;
  to.glint = from.glint;
}

}  // namespace

LightBlockDrawer* LightBlockDrawer::Find() { return current_.Get(); }

LightBlockDrawer& LightBlockDrawer::Current() {
  if (LightBlockDrawer* live = current_.Get()) return *live;
  engine::World& world = engine::World::Current();
  auto* drawer = world.CreateObject("LightBlocks")->AddComponent<LightBlockDrawer>();
  // Without a render system nothing is connected, and the drawer just keeps its list.
  if (auto* render = world.FindSubsystem<engine::RenderSystem>())
    drawer->submit_ = render->OnSubmit.Add(
        [drawer](engine::Renderer& renderer, const engine::Frustum& view) { drawer->Submit(renderer, view); });
  current_ = drawer;
  return *drawer;
}

// Adding a block twice changes nothing. The pieces template is dereferenced unchecked, so it must
// be set before the call.
void LightBlockDrawer::Add(MiningBlock& block) {
  if (block.drawnBy_.Get() == this) return;
  lights_.push_back({&block, PlanOf(*block.pieces.Get()), nullptr});
  // Taken after the push, so the place counts from 1: the first block gets 1, and 0 means in no
  // list.
  block.drawnAt_ = static_cast<std::uint32_t>(lights_.size());
  block.drawnBy_ = this;
}

// The last block takes the place of the one that leaves.
void LightBlockDrawer::Remove(MiningBlock& block) {
  if (block.drawnBy_.Get() != this) return;
  // With five blocks, removing the one whose drawnAt_ is 2 gives at = 1: the block at index 4
  // moves to index 1 and its drawnAt_ becomes 2.
  const std::size_t at = block.drawnAt_ - 1;
  lights_[at] = lights_.back();
  lights_[at].block->drawnAt_ = static_cast<std::uint32_t>(at + 1);
  lights_.pop_back();
  // The moved block's box follows it. bounds_ can be shorter than lights_ when blocks joined since
  // the last frame, and then the place gets an empty box.
  if (at < bounds_.size()) bounds_[at] = lights_.size() < bounds_.size() ? bounds_[lights_.size()] : Bounds{};
  if (bounds_.size() > lights_.size()) bounds_.resize(lights_.size());
  // Cleared last, because when the leaving block is itself the last one, the step above has just
  // written its place again.
  block.drawnAt_ = 0;
  block.drawnBy_ = nullptr;
}

void LightBlockDrawer::Changed(MiningBlock& block) {
  // The null also tells InView to rebuild the box, since a new look can move, hide or reshape
  // pieces.
  if (block.drawnBy_.Get() == this) lights_[block.drawnAt_ - 1].looks = nullptr;
}

// Reads and caches the template's plan on the first ask, even an unusable one, so later asks only
// search the list.
bool LightBlockDrawer::CanDraw(const MiningBlock& block) {
  const engine::Object* source = block.pieces.Get();
  return source && plans_[PlanOf(*source)].usable;
}

std::uint32_t LightBlockDrawer::PlanOf(const engine::Object& source) {
  // A plan whose template is gone (content read again) is read anew rather than matched by address.
  for (std::size_t i = 0; i < plans_.size(); ++i)
    if (plans_[i].source.Get() == &source) return static_cast<std::uint32_t>(i);
  // Lights hold plans by index, so a plan must keep its position once added.
  plans_.push_back(Read(source));
  return static_cast<std::uint32_t>(plans_.size() - 1);
}

// The template's objects parents first; placements as a copy takes them (rotations normalised,
// as setting a copy's local values does).
LightBlockDrawer::Plan LightBlockDrawer::Read(const engine::Object& source) {
  Plan plan;
  plan.source = const_cast<engine::Object*>(&source);
  const auto* recipe = source.GetComponent<MiningBlockPieces>();
  // With no recipe at the root the plan is returned with usable still false and no nodes.
  if (!recipe) return plan;
  std::vector<std::pair<const engine::Object*, int>> stack{{&source, -1}};
  while (!stack.empty()) {
    const auto [object, parent] = stack.back();
    stack.pop_back();
    const engine::Transform& t = object->GetTransform();
    Node node{parent, t.LocalPosition(), glm::normalize(t.LocalRotation()), t.LocalScale(), object->ActiveSelf()};
    node.role = object == recipe->body.Get()    ? Role::Body
                : object == recipe->veins.Get() ? Role::Veins
                : object == recipe->top.Get()   ? Role::Top
                                                : Role::None;
    const int index = static_cast<int>(plan.nodes.size());
    plan.nodes.push_back(node);
    if (auto* r = object->GetComponent<engine::MeshRenderer>()) {
      const Surface surface = r == recipe->bodyRenderer.Get()  ? Surface::Body
                              : r == recipe->topRenderer.Get() ? Surface::Top
                                                               : Surface::Other;
      plan.pieces.push_back({index, r, surface});
    }
    // Pushed last to first, so children come off the stack in their own order. A node is stored
    // before its children are pushed, so a parent's index is lower than its child's, which Pieces
    // depends on.
    for (std::size_t i = object->ChildCount(); i-- > 0;) stack.push_back({object->GetChild(i), index});
  }
  plan.usable = true;
  return plan;
}

// Each piece's look for the block's kind and look, worked out once per distinct signature.
const std::vector<std::uint16_t>& LightBlockDrawer::LooksOf(Light& light) {
  if (light.looks) return *light.looks;
  const MiningBlock& block = *light.block;
  const PiecesLook& look = block.look_;
  const BlockDefinition* kind = block.Kind();
  const MeshLook* intactTop = block.randomTopObjs->empty() ? nullptr : &(*block.randomTopObjs)[0].mesh;
  const bool intact = look.intactTopMesh && intactTop;
  // When the intact top is not shown its mesh, bevel and segments go in as zeros, so blocks that
  // differ only there share one entry.
  const Signature key{light.plan,
                      kind,
                      static_cast<int>(look.body),
                      static_cast<int>(look.top),
                      intact,
                      intact ? static_cast<int>(intactTop->mesh) : 0,
                      intact ? intactTop->bevel : 0.0f,
                      intact ? intactTop->segments : 0};
  auto [it, added] = signatures_.try_emplace(key);
  // The address stays good as signatures are added, because a map does not move its values.
  light.looks = &it->second;
  if (!added) return it->second;
  engine::MeshRenderer settings;  // the template's renderer as the block's calls would have left it
  for (const Piece& piece : plans_[light.plan].pieces) {
    // Resets the shared scratch renderer for each piece, so nothing applied to the previous piece
    // carries over.
    CopySettings(*piece.renderer, settings);
    if (piece.surface == Surface::Top) {
      // The intact top's mesh settings go on first and the block material after them, so the
      // material has the last word where both set a field.
      if (intact) intactTop->ApplyTo(settings);
      if (look.top == PiecesLook::Material::Block && kind) kind->blockMaterial.ApplyTo(settings);
    } else if (piece.surface == Surface::Body && kind) {
      if (look.body == PiecesLook::Material::Block) kind->blockMaterial.ApplyTo(settings);
      if (look.body == PiecesLook::Material::Iron) kind->ironBlockMaterial.ApplyTo(settings);
    }
    it->second.push_back(LookFor(settings));
  }
  return it->second;
}

std::uint16_t LightBlockDrawer::LookFor(const engine::MeshRenderer& r) {
  const Settings key{static_cast<int>(r.mesh),
                     r.bevel,
                     r.segments,
                     r.color.r,
                     r.color.g,
                     r.color.b,
                     r.color.a,
                     r.texture,
                     r.lit,
                     r.castShadows,
                     r.receiveShadows,
                     r.transparent,
                     r.glint};
  // The size before the append is the index the new look will get: the first look gets 0, the next
  // 1.
  auto [it, added] = bySettings_.try_emplace(key, static_cast<std::uint16_t>(looks_.size()));
  if (added) CopySettings(r, looks_.emplace_back());
  return it->second;
}

// The pieces' world matrices as their transforms would make them: each its parent's times its own.
template <class Fn>
void LightBlockDrawer::Pieces(Light& light, Fn&& fn) {
  const Plan& plan = plans_[light.plan];
  const std::vector<std::uint16_t>& looks = LooksOf(light);
  const MiningBlock& block = *light.block;
  const PiecesLook& look = block.look_;
  world_.resize(plan.nodes.size());
  drawn_.assign(plan.nodes.size(), 0);
  const glm::mat4& root = block.GetTransform().WorldMatrix();
  for (std::size_t i = 0; i < plan.nodes.size(); ++i) {
    const Node& n = plan.nodes[i];
    // A hidden parent hides everything below it. Parents come first, so its drawn_ flag and matrix
    // are already settled here.
    if (n.parent >= 0 && !drawn_[n.parent]) continue;
    glm::vec3 position = n.position, scale = n.scale;
    glm::quat rotation = n.rotation;
    bool active = n.active;
    if (n.role == Role::Body && look.whole) scale.y = 1.0f;
    if (n.role == Role::Top && look.whole) position.y = look.topHeight;
    if (n.role == Role::Veins && look.veinsTurned) rotation = glm::normalize(look.veinsRotation);
    if (n.role == Role::Veins && look.veinsSet) active = look.veinsShown;
    if (!active) continue;
    drawn_[i] = 1;
    // The template root has parent -1 and takes the block's own matrix, so its local placement
    // still counts beneath the block.
    world_[i] = (n.parent >= 0 ? world_[n.parent] : root) * engine::Transform::Compose(position, rotation, scale);
  }
  for (std::size_t p = 0; p < plan.pieces.size(); ++p)
    if (drawn_[plan.pieces[p].node]) fn(looks[p], world_[plan.pieces[p].node]);
}

// Uses settings and transforms alone, so it works without a render system.
void LightBlockDrawer::ForEachPiece(
    const std::function<void(const engine::MeshRenderer& look, const glm::mat4& world)>& visit) {
  for (Light& light : lights_)
    Pieces(light, [&](std::uint16_t look, const glm::mat4& world) { visit(looks_[look], world); });
}

// Each piece is culled as a renderer of its own is: its mesh's bounds carried by its world matrix,
// against the view. A block whose pieces' boxes all lie outside is skipped whole, by the box around
// them all (outside the view wherever each of them is), kept while its look and place stay.
template <class Fn>
void LightBlockDrawer::InView(engine::RenderSystem& render, const engine::Frustum& view, Fn&& fn) {
  // Resolved again on each pass, with indices matching looks_.
  resolved_.clear();
  for (const engine::MeshRenderer& look : looks_) resolved_.push_back(render.LookOf(look));
  bounds_.resize(lights_.size());
  for (std::size_t i = 0; i < lights_.size(); ++i) {
    Light& light = lights_[i];
    Bounds& around = bounds_[i];
    const std::uint32_t version = light.block->GetTransform().Version();
    // Must be read before LooksOf, which fills the null pointer that marks a change.
    const bool changed = light.looks == nullptr || around.version != version;
    LooksOf(light);
    // LooksOf may have just made new looks, and Pieces is about to index resolved_ with them.
    for (std::size_t l = resolved_.size(); l < looks_.size(); ++l) resolved_.push_back(render.LookOf(looks_[l]));
    if (changed) {
      around = Bounds{{}, version};
      Pieces(light, [&](std::uint16_t look, const glm::mat4& world) {
        // A look with no bounds adds nothing to the box and is left out of the draw below too.
        if (resolved_[look].bounds.IsEmpty()) return;
        const engine::Aabb box = resolved_[look].bounds.Transformed(world);
        around.box.Grow(box.min);
        around.box.Grow(box.max);
      });
    }
    if (around.box.IsEmpty() || !view.IntersectsBox(around.box)) continue;
    Pieces(light, [&](std::uint16_t look, const glm::mat4& world) {
      const engine::Aabb& bounds = resolved_[look].bounds;
      // The block's box can meet the view while some of its pieces lie outside, so each piece is
      // tested again with its own matrix.
      if (!bounds.IsEmpty() && view.IntersectsBox(bounds, world)) fn(look, world);
    });
  }
}

void LightBlockDrawer::ForEachPieceInView(
    const engine::Frustum& view,
    const std::function<void(const engine::MeshRenderer& look, const glm::mat4& world)>& visit) {
  auto* render = GetObject().GetWorld()->FindSubsystem<engine::RenderSystem>();
  if (!render) return;
  InView(*render, view, [&](std::uint16_t look, const glm::mat4& world) { visit(looks_[look], world); });
}

void LightBlockDrawer::Submit(engine::Renderer& renderer, const engine::Frustum& view) {
  auto* render = GetObject().GetWorld()->FindSubsystem<engine::RenderSystem>();
  if (!render) return;
  InView(*render, view, [&](std::uint16_t look, const glm::mat4& world) {
    // The indices belong to the InView pass now running, which has already resolved every look it
    // passes here.
    renderer.Submit(resolved_[look].mesh, resolved_[look].material, world);
  });
}

ORVANE_REGISTER_COMPONENT(LightBlockDrawer);

}  // namespace Orvane
