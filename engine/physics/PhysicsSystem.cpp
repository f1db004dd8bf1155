#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ObjectPath.h"
#include "engine/core/World.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

using TriggerHook = void (Behaviour::*)(Collider&);
// Indexed by the numeric value of TriggerPhase, so the order here must match that enum.
constexpr TriggerHook kHooks[] = {&Behaviour::OnTriggerEnter, &Behaviour::OnTriggerStay, &Behaviour::OnTriggerExit};

// Calls the hook on every enabled behaviour of target, stopping when a handler destroys the
// target or (for live events) the other collider.
void Deliver(Object& target, Collider& other, TriggerPhase phase, bool otherMayDie) {
  const Ref<Object> targetRef(&target);
  const Ref<Collider> otherRef(&other);
  const TriggerHook hook = kHooks[static_cast<int>(phase)];
  // A handler may add or remove components or destroy the target, so the object and its component
  // count are read again on each pass; an index survives a reallocation that would break an
  // iterator.
  for (std::size_t i = 0;; ++i) {
    Object* o = targetRef.Get();
    if (!o || i >= o->Components().size()) return;
    if (!otherMayDie && !otherRef) return;
    auto* b = dynamic_cast<Behaviour*>(o->Components()[i].get());
    if (b && !b->IsDestroyed() && b->IsActiveAndEnabled()) (b->*hook)(other);
  }
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
  for (auto [a, b] : ProjectSettings::Current().IgnoredLayerPairs()) bodies_.SetLayersCollide(a, b, false);
}

PhysicsSystem::~PhysicsSystem() {
  // The scenes are gone by now; colliders still pointing here must not reach back, nor their
  // transforms report to a watch that is gone.
  for (Entry& e : entries_) {
    if (!e.collider) continue;
    TransformWatch::Watch(e.collider->GetTransform(), nullptr, 0);
    e.collider->slot_ = 0, e.collider->body_ = {};
  }
}

// ---- registration ----

void PhysicsSystem::Add(Collider& c) {
  if (c.slot_ != 0) return;
  std::uint32_t slot;
  if (free_.empty()) {
    slot = static_cast<std::uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    slot = free_.back();
    free_.pop_back();
  }
  entries_[slot] = Entry{.collider = &c};
  c.slot_ = slot;
  ++live_;
  WatchTransform(slot);
  CreateBody(slot);
}

void PhysicsSystem::Remove(Collider& c) {
  const std::uint32_t slot = c.slot_;
  if (slot == 0 || entries_[slot].collider != &c) return;
  ExitAllPairsOf(slot);
  if (entries_[slot].collider != &c) return;  // a handler already removed it
  DestroyBody(slot, true);
  UnwatchTransform(slot);
  entries_[slot] = Entry{};
  c.slot_ = 0;
  free_.push_back(slot);
  --live_;
}

void PhysicsSystem::Rebuild(Collider& c) {
  // Pairs stay: the new body's first event continues them, and one it no longer touches is
  // closed by the sweep after the next step.
  if (c.slot_ == 0) return;
  // Without a hand-over, primarySlot_ keeps naming this slot, so RoleOf makes a Primary collider
  // Primary again instead of passing the role to a sibling.
  DestroyBody(c.slot_, false);
  CreateBody(c.slot_);
}

// Static without a rigidbody, Follower when the rigidbody sits on an ancestor; on the rigidbody's
// own object one collider is Primary and the rest follow. With slot 2 as Primary, slot 5 on the
// same object gets Follower, while slot 2 asked again gets Primary because p equals its own slot_.
PhysicsSystem::Role PhysicsSystem::RoleOf(const Collider& c, Rigidbody* rb) const {
  if (!rb) return Role::Static;
  if (&rb->GetObject() != &c.GetObject()) return Role::Follower;
  // The first collider to get a body on the rigidbody's own object is its shape; the slot it
  // left in the rigidbody may be stale, so it is checked against the entry.
  const std::uint32_t p = rb->primarySlot_;
  const bool taken = p != 0 && p != c.slot_ && p < entries_.size() && entries_[p].collider &&
                     entries_[p].rigidbody == rb && entries_[p].role == Role::Primary && entries_[p].collider->body_;
  return taken ? Role::Follower : Role::Primary;
}

// Works out the attachment afresh for each active collider at or below the rigidbody's object and
// remakes only the bodies whose rigidbody or role differs. Enabling a rigidbody on a child, for
// instance, takes that child's colliders away from the parent's rigidbody.
void PhysicsSystem::RigidbodyEnabledChanged(Rigidbody& rb) {
  Object& root = rb.GetObject();
  for (std::uint32_t slot = 1; slot < entries_.size(); ++slot) {
    Entry& e = entries_[slot];
    if (!e.collider || !e.collider->GetObject().ActiveInHierarchy()) continue;
    Object& o = e.collider->GetObject();
    if (&o != &root && !o.IsChildOf(root)) continue;
    Rigidbody* now = e.collider->AttachedRigidbody();
    if (now == e.rigidbody && e.role == RoleOf(*e.collider, now)) continue;
    // Must run first: it uses the old rigidbody and role, which CreateBody overwrites.
    DestroyBody(slot, false);
    CreateBody(slot);
  }
}

void PhysicsSystem::RigidbodySettingsChanged(Rigidbody& rb) {
  const BodyId id = rb.body_;
  if (!id) return;
  bodies_.SetMotion(id, rb.isKinematic ? Motion::Kinematic : Motion::Dynamic);
  // Only a positive mass is passed on; otherwise the body keeps the mass it had.
  if (rb.mass > 0.0f) bodies_.SetMass(id, rb.mass);
  bodies_.SetUseGravity(id, rb.useGravity);
  bodies_.SetFreezeRotation(id, glm::bvec3(rb.freezeRotationX, rb.freezeRotationY, rb.freezeRotationZ));
}

// ---- bodies ----

void PhysicsSystem::CreateBody(std::uint32_t slot) {
  Entry& e = entries_[slot];
  Collider& c = *e.collider;
  Object& o = c.GetObject();
  e.object = &o;
  e.body = {};
  Rigidbody* rb = c.AttachedRigidbody();
  e.rigidbody = rb;
  e.role = RoleOf(c, rb);
  const Transform& t = o.GetTransform();
  e.version = t.Version();
  e.scale = t.LossyScale();
  e.layer = o.Layer();
  if (std::string problem = c.Validate(); !problem.empty()) {
    if (!std::exchange(c.reported_, true)) Log::Error("[Physics] {} on '{}': {}", c.TypeName(), ObjectPath(o), problem);
    return;
  }
  BodyDesc d;
  d.shapes = {c.Shape()};
  d.isTrigger = c.isTrigger;
  d.position = t.Position();
  d.rotation = t.Rotation();
  d.scale = e.scale;
  d.layer = e.layer;
  d.userId = slot;
  d.motion = e.role == Role::Static ? Motion::Static : Motion::Kinematic;
  if (e.role == Role::Primary) {
    if (std::string problem = rb->Validate(); !problem.empty()) {
      Log::Error("[Physics] Rigidbody on '{}': {}", ObjectPath(rb->GetObject()), problem);
      return;
    }
    d.motion = rb->isKinematic ? Motion::Kinematic : Motion::Dynamic;
    d.mass = rb->mass;
    d.useGravity = rb->useGravity;
    d.freezeRotation = glm::bvec3(rb->freezeRotationX, rb->freezeRotationY, rb->freezeRotationZ);
    d.linearDamping = rb->drag;
    d.angularDamping = rb->angularDrag;
    d.friction = rb->friction;
  }
  std::string error;
  c.body_ = bodies_.Create(d, &error);
  if (!c.body_) {
    Log::Error("[Physics] {} on '{}': {}", c.TypeName(), ObjectPath(o), error);
    return;
  }
  e.body = c.body_;
  if (e.role == Role::Primary) {
    const auto at = std::lower_bound(primaries_.begin(), primaries_.end(), slot);
    if (at == primaries_.end() || *at != slot) primaries_.insert(at, slot);
    rb->primarySlot_ = slot;
    rb->body_ = c.body_;
    bodies_.SetVelocity(c.body_, rb->velocity);
  }
}

void PhysicsSystem::DestroyBody(std::uint32_t slot, bool handOver) {
  Entry& e = entries_[slot];
  Collider& c = *e.collider;
  Rigidbody* rb = e.role == Role::Primary ? e.rigidbody : nullptr;
  if (rb && c.body_) rb->velocity = bodies_.GetVelocity(c.body_);
  bodies_.Destroy(c.body_);
  c.body_ = {};
  e.body = {};
  if (const auto at = std::lower_bound(primaries_.begin(), primaries_.end(), slot);
      at != primaries_.end() && *at == slot)
    primaries_.erase(at);
  if (!rb || rb->primarySlot_ != slot) return;
  rb->body_ = {};
  if (handOver) HandOverPrimary(*rb, slot);
}

// When the shape collider of a rigidbody goes, another collider on the same object takes over.
void PhysicsSystem::HandOverPrimary(Rigidbody& rb, std::uint32_t leaving) {
  // Cleared first so that RoleOf finds the place free and gives the next collider Primary.
  rb.primarySlot_ = 0;
  for (std::uint32_t s = 1; s < entries_.size(); ++s) {
    Entry& other = entries_[s];
    if (s == leaving || !other.collider || other.rigidbody != &rb || other.role != Role::Follower) continue;
    if (&other.collider->GetObject() != &rb.GetObject()) continue;
    // The follower's kinematic body goes first; CreateBody overwrites body_, and the old body
    // would otherwise stay in the world with no owner.
    DestroyBody(s, false);
    CreateBody(s);
    return;
  }
}

// ---- watching transforms ----

// The colliders of one transform form a list from the one its watch id names, in order of arrival,
// so a change of the transform reaches each of them.
void PhysicsSystem::WatchTransform(std::uint32_t slot) {
  Transform& t = entries_[slot].collider->GetTransform();
  std::uint32_t last = t.WatchId();
  if (last == 0) {
    TransformWatch::Watch(t, &watch_, slot);
    return;
  }
  while (entries_[last].nextOnTransform != 0) last = entries_[last].nextOnTransform;
  entries_[last].nextOnTransform = slot;
}

void PhysicsSystem::UnwatchTransform(std::uint32_t slot) {
  Entry& e = entries_[slot];
  Transform& t = e.collider->GetTransform();
  if (t.WatchId() == slot) {
    if (e.nextOnTransform == 0)
      TransformWatch::Watch(t, nullptr, 0);
    else
      watch_.Rename(t, e.nextOnTransform);
  } else {
    for (std::uint32_t s = t.WatchId(); s != 0; s = entries_[s].nextOnTransform)
      if (entries_[s].nextOnTransform == slot) {
        entries_[s].nextOnTransform = e.nextOnTransform;
        break;
      }
  }
  e.nextOnTransform = 0;
}

// ---- the step ----

void PhysicsSystem::FixedStep(float dt) {
  // Events come last, so handlers see transforms already written back, and colliders they add or
  // remove cannot disturb the two loops over entries_.
  SyncBeforeStep();
  bodies_.Step(dt);
  WriteBackAfterStep();
  DeliverTriggerEvents();
}

// Bodies are pushed in slot order, as a walk over every collider would push them: the order in
// which Bullet's broadphase moves them decides the order of the contacts it then finds.
void PhysicsSystem::SyncBeforeStep() {
  watch_.Take(changed_);
  moved_.clear();
  for (std::uint32_t first : changed_)
    for (std::uint32_t s = first; s != 0 && s < entries_.size(); s = entries_[s].nextOnTransform) moved_.push_back(s);
  std::sort(moved_.begin(), moved_.end());
  moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
  for (std::uint32_t slot : moved_) Sync(entries_[slot]);
}

// An id may name a slot reused since its transform changed: the entry is checked like any other.
void PhysicsSystem::Sync(Entry& e) {
  if (!e.body) return;
  const Object& o = *e.object;
  if (o.Layer() != e.layer) {
    e.layer = o.Layer();
    bodies_.SetLayer(e.body, e.layer);
  }
  const Transform& t = o.GetTransform();
  if (t.Version() == e.version) return;
  e.version = t.Version();
  const glm::vec3 scale = t.LossyScale();
  if (scale != e.scale) {
    e.scale = scale;
    bodies_.SetScale(e.body, scale);
  }
  // A dynamic body moved by code jumps there; kinematic ones sweep, pushing what they meet.
  const bool dynamic = e.role == Role::Primary && !e.rigidbody->isKinematic;
  if (dynamic || e.role == Role::Static)
    bodies_.Teleport(e.body, t.Position(), t.Rotation());
  else
    bodies_.SetPose(e.body, t.Position(), t.Rotation());
}

void PhysicsSystem::WriteBackAfterStep() {
  for (std::uint32_t slot : primaries_) {
    Entry& e = entries_[slot];
    if (e.role != Role::Primary || !e.collider || !e.collider->body_ || e.rigidbody->isKinematic) continue;
    glm::vec3 p;
    glm::quat q;
    bodies_.GetPose(e.collider->body_, p, q);
    Transform& t = e.collider->GetTransform();
    t.SetPositionAndRotation(p, q);
    e.version = t.Version();
    e.rigidbody->velocity = bodies_.GetVelocity(e.collider->body_);
  }
}

// A slot can be reused or its body rebuilt, so the body id must match as well; a stale event then
// finds nothing.
PhysicsSystem::Entry* PhysicsSystem::Lookup(std::uint64_t userId, BodyId body) {
  if (userId == 0 || userId >= entries_.size()) return nullptr;
  Entry& e = entries_[userId];
  return e.collider && e.collider->body_ == body ? &e : nullptr;
}

// pairs_ is kept sorted by (trigger, other), so each of a step's events finds its pair in log
// time: a heap of pieces whose pickup volumes overlap makes thousands of pairs, and a search of
// the whole list per event made the step quadratic in them.
std::size_t PhysicsSystem::FindPair(std::uint32_t trigger, std::uint32_t other) const {
  const auto at =
      std::lower_bound(pairs_.begin(), pairs_.end(), std::pair(trigger, other), [](const Pair& p, auto key) {
        return p.trigger < key.first || (p.trigger == key.first && p.other < key.second);
      });
  return static_cast<std::size_t>(at - pairs_.begin());
}

bool PhysicsSystem::SameRigidbody(const Entry& a, const Entry& b) const {
  return a.rigidbody && a.rigidbody == b.rigidbody;
}

void PhysicsSystem::DeliverTriggerEvents() {
  ++stamp_;
  const auto& events = bodies_.TriggerEvents();
  events_.assign(events.begin(), events.end());
  for (const TriggerEvent& ev : events_) {
    const Entry* t = Lookup(ev.triggerUser, ev.trigger);
    const Entry* o = Lookup(ev.otherUser, ev.other);
    if (!t || !o || SameRigidbody(*t, *o)) continue;  // stale (body gone or rebuilt) or one body
    const auto ts = static_cast<std::uint32_t>(ev.triggerUser), os = static_cast<std::uint32_t>(ev.otherUser);
    const std::size_t i = FindPair(ts, os);
    const bool known = i < pairs_.size() && pairs_[i].trigger == ts && pairs_[i].other == os;
    if (ev.phase == TriggerPhase::Exit) {
      if (!known) continue;
      pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
      Dispatch(ts, os, TriggerPhase::Exit);
      continue;
    }
    if (known)
      pairs_[i].seen = stamp_;
    else
      pairs_.insert(pairs_.begin() + static_cast<std::ptrdiff_t>(i), Pair{ts, os, stamp_});
    Dispatch(ts, os, known ? TriggerPhase::Stay : TriggerPhase::Enter);
  }
  ExitUnseenPairs();
}

void PhysicsSystem::ExitUnseenPairs() {
  for (std::size_t i = 0; i < pairs_.size();) {
    if (pairs_[i].seen == stamp_) {
      ++i;
      continue;
    }
    const Pair p = pairs_[i];
    pairs_.erase(pairs_.begin() + static_cast<std::ptrdiff_t>(i));
    const std::size_t left = pairs_.size();
    Dispatch(p.trigger, p.other, TriggerPhase::Exit);
    if (pairs_.size() != left) i = 0;  // a handler changed the list: look at all of it again
  }
}

void PhysicsSystem::ExitAllPairsOf(std::uint32_t slot) {
  for (;;) {
    auto it =
        std::find_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return p.trigger == slot || p.other == slot; });
    if (it == pairs_.end()) return;
    const Pair p = *it;
    pairs_.erase(it);
    Dispatch(p.trigger, p.other, TriggerPhase::Exit);
  }
}

void PhysicsSystem::Dispatch(std::uint32_t trigger, std::uint32_t other, TriggerPhase phase) {
  // The trigger's object is told first, then the other's. The pointers are kept to compare with
  // the slots after the first delivery, when a handler may have emptied a slot or given it to
  // another collider.
  Collider* a = entries_[trigger].collider;
  Collider* b = entries_[other].collider;
  if (!a || !b) return;
  // An exit is delivered even when one side is being destroyed: that is how its partner learns.
  const bool exit = phase == TriggerPhase::Exit;
  const Ref<Collider> aRef(a), bRef(b);
  if (exit || !a->IsDestroyed()) Deliver(a->GetObject(), *b, phase, exit);
  if (entries_[trigger].collider != a || entries_[other].collider != b) return;  // removed by a handler
  if (!exit && (!aRef || !bRef)) return;
  Deliver(b->GetObject(), *a, phase, exit);
}

// ---- queries ----

bool PhysicsSystem::ToHit(const Hit& in, RaycastHit& out) const {
  // Bodies() lets other code make bodies whose userId is not a slot, or happens to equal one; the
  // range and id checks reject both. out is written only on success.
  if (in.userId == 0 || in.userId >= entries_.size()) return false;
  const Entry& e = entries_[in.userId];
  if (!e.collider || e.collider->body_ != in.body) return false;
  out.collider = e.collider;
  out.rigidbody = e.rigidbody;
  out.point = in.point;
  out.normal = in.normal;
  out.distance = in.distance;
  return true;
}

void PhysicsSystem::SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                  std::uint32_t layerMask, bool includeTriggers, std::vector<RaycastHit>& out) {
  out.clear();
  bodies_.SphereCastAll(origin, radius, dir, maxDistance, layerMask, includeTriggers, scratch_);
  RaycastHit h;
  for (const Hit& hit : scratch_)
    if (ToHit(hit, h)) out.push_back(h);
}

int PhysicsSystem::SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance,
                                      std::uint32_t layerMask, bool includeTriggers, std::span<RaycastHit> out) {
  // The buffer only grows here, and the span holds the world to the caller's capacity.
  if (scratch_.size() < out.size()) scratch_.resize(out.size());
  const int n = bodies_.SphereCastNonAlloc(origin, radius, dir, maxDistance, layerMask, includeTriggers,
                                           std::span<Hit>(scratch_.data(), out.size()));
  // Advances only for hits that translate, so out has no gaps: if the second of three hits is
  // rejected, the third lands in out[1] and 2 is returned.
  int written = 0;
  for (int i = 0; i < n; ++i)
    if (ToHit(scratch_[static_cast<std::size_t>(i)], out[static_cast<std::size_t>(written)])) ++written;
  return written;
}

bool PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                            bool includeTriggers, RaycastHit& out) {
  Hit hit;
  // out is left untouched when the result is false.
  return bodies_.Raycast(origin, dir, maxDistance, layerMask, includeTriggers, hit) && ToHit(hit, out);
}

int PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, bool includeTriggers,
                                 std::vector<Collider*>& out) {
  out.clear();
  bodies_.OverlapSphere(center, radius, layerMask, includeTriggers, scratch_);
  // Receives each translation in turn; only its collider is kept.
  RaycastHit h;
  for (const Hit& hit : scratch_)
    if (ToHit(hit, h)) out.push_back(h.collider);
  return static_cast<int>(out.size());
}

}  // namespace engine
