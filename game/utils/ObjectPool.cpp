/*
 * Keeps two queues per kind: copies never handed out (fresh_) and copies that came back (pool).
 * Awake sets up both and must run before a request can succeed; GetObject then goes through
 * HandOut, which tries the fresh queue, then the returned one, and at last makes a new copy.
 * Returns enter through PoolObject, also called by the marker's OnDisable, and TakeBack lists them
 * under the object's name. The marker's listed flag joins both paths: set while a marked copy
 * waits in a queue, cleared as it leaves. Update does the delayed work: re-parenting, the copies
 * still owed and the report.
 */
#include "game/utils/ObjectPool.h"

#include <algorithm>
#include <limits>
#include <set>

#include <fmt/format.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/spine/DeferredDestroy.h"

namespace KobResources::KobUtils {
namespace {
// The quaternion constructor takes w first, so this is no rotation.
const glm::quat kIdentity(1, 0, 0, 0);

// The pool adds the marker after the template's own components, so a look from the back finds it
// first; a zone's load asks for it once per block.
PoolObjectDeactivationCaller* FindMarker(engine::Object& copy) {
  const auto& components = copy.Components();
  for (auto it = components.rbegin(); it != components.rend(); ++it)
    if (auto* marker = dynamic_cast<PoolObjectDeactivationCaller*>(it->get()); marker && !marker->IsDestroyed())
      return marker;
  return nullptr;
}

PoolObjectDeactivationCaller& MarkerOf(engine::Object& copy) {
  auto* marker = FindMarker(copy);
  return marker ? *marker : *copy.AddComponent<PoolObjectDeactivationCaller>();
}
}  // namespace

// Reports the first problem in definition order; an empty text means there is none.
std::string ObjectPool::Validate() const {
  std::set<std::string_view> ids;
  for (const ObjectDefinition& d : objects) {
    if (d.id.empty()) return "objects: a kind has an empty id";
    if (!ids.insert(d.id).second) return "objects: the id \"" + d.id + "\" is used twice";
    if (!d.go) return "objects." + d.id + ": go names no template";
    if (d.qty < 0 || d.qty > kMaxQty) return fmt::format("objects.{}: qty {} is outside 0 to {}", d.id, d.qty, kMaxQty);
  }
  return {};
}

void ObjectPool::Awake() {
  // The first live pool stays; a later one leaves before it touches the shared instance or makes
  // copies.
  if (ObjectPool* live = instance.Get(); live && live != this) {
    DeferredDestroy::Destroy(engine::Component::GetObject());
    return;
  }
  instance = this;
  pendingParents.reserve(256);
  for (ObjectDefinition& d : objects) {
    // Creates the empty list even for qty 0, because HandOut takes a missing list for an unknown
    // kind.
    pool[d.id];
    // Points into the objects vector, so objects must not grow, shrink or be reordered after this.
    definitionsById[d.id] = &d;
    if (!d.go) continue;
    d.go.Get()->SetActive(false);  // copies are made off, so their behaviours do not start
    // With qty 100, 32 copies are made here and 68 stay owed for Update. Kinds without a template
    // get no entry, hence the lookups' end() tests elsewhere.
    fresh_[d.id].owed = d.qty;
    MakeOwed(d, kCopiesAtStart);
  }
  // A budget of 0 makes nothing but moves filling_ past finished kinds, so Filled() is true at
  // once when no qty exceeds kCopiesAtStart.
  Fill(0);
}

// Up to `count` more of the kind's qty copies, listed as never handed out.
void ObjectPool::MakeOwed(ObjectDefinition& definition, int count) {
  Fresh& fresh = fresh_[definition.id];
  for (; count > 0 && fresh.owed > 0; --count, --fresh.owed) {
    engine::Object* copy = MakeCopy(definition, ParentFor(&definition), GetTransform().Position(), kIdentity);
    MarkerOf(*copy).listed = true;
    fresh.made.push_back(copy);
  }
}

// Makes up to `budget` copies still owed, kinds in definition order, and moves past the kinds done.
void ObjectPool::Fill(int budget) {
  for (; filling_ < objects.size(); ++filling_) {
    ObjectDefinition& d = objects[filling_];
    auto it = fresh_.find(d.id);
    if (it == fresh_.end() || it->second.owed == 0) continue;
    // With a budget of 128 and kinds owing 68 and 500, the first gets 68 and the second 60; its
    // other 440 wait for later calls.
    const int make = std::min(budget, it->second.owed);
    MakeOwed(d, make);
    budget -= make;
    if (it->second.owed > 0) return;
  }
}

// The oldest copy never handed out: one made already, else one of those still to make.
engine::Object* ObjectPool::TakeFresh(ObjectDefinition& definition) {
  auto it = fresh_.find(definition.id);
  if (it == fresh_.end()) return nullptr;
  Fresh& fresh = it->second;
  while (!fresh.made.empty() && !fresh.made.front()) fresh.made.pop_front();
  // Does nothing when no copy is owed, so the queue can still be empty afterwards.
  if (fresh.made.empty()) MakeOwed(definition, 1);
  if (fresh.made.empty()) return nullptr;
  engine::Object* copy = fresh.made.front().Get();
  fresh.made.pop_front();
  return copy;
}

void ObjectPool::OnDestroy() {
  std::string line = "[ObjectPool] Instantiations: ";
  for (std::size_t i = 0; i < objects.size(); ++i)
    line += fmt::format("{}{} = {}", i ? ", " : "", objects[i].id, objects[i].instantiations);
  engine::Log::Info(line);
}

engine::Object* ObjectPool::MakeCopy(ObjectDefinition& definition, engine::Object* parent, const glm::vec3& position,
                                     const glm::quat& rotation) {
  engine::Object* copy = engine::Instantiate(*definition.go.Get(), position, rotation, parent);
  // TakeBack and Update find the kind by this name, so renaming a copy would send it to another
  // list.
  copy->SetName(definition.id);
  MarkerOf(*copy);
  copy->SetActive(false);
  return copy;
}

engine::Object* ObjectPool::ParentFor(const ObjectDefinition* definition) {
  if (definition && definition->isCanvasObject && canvasObjectPool) return canvasObjectPool.Get();
  return &engine::Component::GetObject();
}

engine::Object* ObjectPool::GetObject(std::string_view name, const glm::vec3& position, const glm::quat& rotation,
                                      bool activate) {
  ObjectPool* live = instance.Get();
  engine::Object* copy = live ? live->HandOut(name, position, rotation) : nullptr;
  if (!live) engine::Log::Error("[ObjectPool] No object pool is loaded; cannot hand out {}", name);
  // Switched on last, so behaviours that start now already see the final position and rotation.
  if (copy && activate) copy->SetActive(true);
  return copy;
}

engine::Object* ObjectPool::HandOut(std::string_view name, const glm::vec3& position, const glm::quat& rotation) {
  auto it = pool.find(name);
  if (it == pool.end()) {
    engine::Log::Error("There is not an Object of name {} in pool.", name.empty() ? "<empty>" : name);
    return nullptr;
  }
  FreeList& list = it->second;
  auto def = definitionsById.find(name);
  ObjectDefinition* definition = def == definitionsById.end() ? nullptr : def->second;
  // Copies destroyed by someone else while free read as null: skip them.
  while (!list.empty() && !list.front()) list.pop_front();
  engine::Object* copy = definition ? TakeFresh(*definition) : nullptr;
  if (!copy && list.empty()) {
    // A list can exist without a definition, since TakeBack creates one for whatever name an
    // object carries.
    if (!definition || !definition->go) {
      engine::Log::Error("[ObjectPool] No free {} and no definition to make one from", name);
      return nullptr;
    }
    definition->instantiations++;
    definition->go.Get()->SetActive(false);
    // Made without a parent; it first moves under the pool's parent after it has been returned.
    return MakeCopy(*definition, nullptr, position, rotation);
  }
  if (!copy) {
    copy = list.front().Get();
    list.pop_front();
  }
  // Must be cleared before the copy is used: TakeBack ignores a listed copy, so its next return
  // would be lost.
  MarkerOf(*copy).listed = false;
  copy->GetTransform().SetPositionAndRotation(position, rotation);
  return copy;
}

void ObjectPool::PoolObject(engine::Object& go) {
  go.SetActive(false);
  ObjectPool* live = instance.Get();
  // With no pool, or an inactive one, the object is switched off but not listed.
  if (!live || !live->engine::Component::GetObject().ActiveInHierarchy()) return;
  live->TakeBack(go);
}

void ObjectPool::TakeBack(engine::Object& go) {
  SetParentAfterMiliseconds(go);
  auto* marker = FindMarker(go);
  FreeList& list = pool[go.Name()];
  if (marker) {
    if (marker->listed) return;
    marker->listed = true;
  } else {
    // Without a marker there is no flag to test, so the whole list is searched for a duplicate.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i].Get() == &go) return;
  }
  list.push_back(&go);
}

void ObjectPool::SetParentAfterMiliseconds(engine::Object& go) {
  // The same delay for each entry keeps the list in due order, which lets Update stop at the first
  // entry not yet due.
  pendingParents.push_back({&go, engine::Time::time() + kReparentDelay});
}

void ObjectPool::Update() {
  const double now = engine::Time::time();
  std::size_t done = 0;
  for (; done < pendingParents.size() && pendingParents[done].due <= now; ++done) {
    engine::Object* go = pendingParents[done].go.Get();
    if (!go) continue;
    auto def = definitionsById.find(go->Name());
    go->SetParent(ParentFor(def == definitionsById.end() ? nullptr : def->second));
  }
  if (done > 0)
    pendingParents.erase(pendingParents.begin(), pendingParents.begin() + static_cast<std::ptrdiff_t>(done));
  Fill(kCopiesPerFrame);
  if (now >= nextReport) ReportSizes();
}

// Handed out = made (at start and on demand) less free; a copy destroyed by someone else counts as
// handed out, which is what a leak looks like from here.
void ObjectPool::ReportSizes() {
  while (nextReport <= engine::Time::time()) nextReport += kReportInterval;
  // Makes all owed copies in this one frame, whatever the per-frame limit.
  Fill(std::numeric_limits<int>::max());  // the world's object count includes every copy
  std::size_t made = 0, free = 0, onDemand = 0;
  for (const ObjectDefinition& d : objects) {
    made += static_cast<std::size_t>(d.qty + d.instantiations);
    onDemand += static_cast<std::size_t>(d.instantiations);
    free += FreeCount(d.id);
  }
  // Foreign objects returned under a kind's name can push free above made; the min keeps the
  // unsigned difference from wrapping. With 53 made and 40 free, 13 are in use.
  engine::Log::Info("[Pool] {} in use, {} free, {} made on demand, {} live objects", made - std::min(made, free), free,
                    onDemand, engine::Component::GetObject().GetWorld()->LiveObjectCount());
}

// The list must not be empty: a ring of size 0 would make the modulo divide by zero.
void ObjectPool::FreeList::pop_front() {
  ring_[head_].Reset();
  head_ = (head_ + 1) % ring_.size();
  --count_;
}

void ObjectPool::FreeList::push_back(engine::Ref<engine::Object> go) {
  // Also true for a new list (0 == 0), so the ring gets 16 slots before the modulo below.
  if (count_ == ring_.size()) {  // full: unroll into a ring twice the size
    std::vector<engine::Ref<engine::Object>> grown(std::max<std::size_t>(16, ring_.size() * 2));
    for (std::size_t i = 0; i < count_; ++i) grown[i] = (*this)[i];
    ring_ = std::move(grown);
    head_ = 0;
  }
  // In a ring of 16 with head 14 and 3 entries, the new one goes to slot 1.
  ring_[(head_ + count_) % ring_.size()] = go;
  ++count_;
}

std::size_t ObjectPool::FreeCount(std::string_view name) const {
  auto it = pool.find(name);
  if (it == pool.end()) return 0;
  std::size_t n = 0;
  const auto count = [&n](const FreeList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) n += list[i] ? 1 : 0;
  };
  count(it->second);
  if (auto f = fresh_.find(name); f != fresh_.end()) {
    count(f->second.made);
    // Two live returned copies, 5 fresh ones and 20 owed give 27; destroyed copies are not
    // counted.
    n += static_cast<std::size_t>(f->second.owed);
  }
  return n;
}

}  // namespace KobResources::KobUtils

ORVANE_REGISTER_COMPONENT(KobResources::KobUtils::ObjectPool);
