#include "game/autoplay/NoviceMemory.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>

namespace Orvane {
namespace {

// Kinds worth remembering where they were; those of which there is one in the world keep one place.
struct Memorable {
  SeenKind kind;
  bool one;
  bool lasting;  // kept when not seen where it was (the train moves on, the rail stays)
};
constexpr std::array<Memorable, 11> kMemorable{{
    {SeenKind::PayCircle, true, false},
    {SeenKind::Rail, true, true},
    {SeenKind::PlannedRail, true, true},
    {SeenKind::Locomotive, true, true},
    {SeenKind::PassengerWagon, true, false},
    {SeenKind::GoldBuyerWagon, true, false},
    {SeenKind::UpgradeWagon, true, false},
    {SeenKind::Station, false, true},
    {SeenKind::Rock, true, false},
    {SeenKind::IronRock, false, false},
    {SeenKind::GoldRock, false, false},
}};

constexpr float kForgetRadius = 3.0f;  // a remembered thing this near but not in view is gone
constexpr std::size_t kMaxRocks = 40;  // rocks with ore kept at most, the oldest forgotten first

const Memorable* MemorableOf(SeenKind kind) {
  for (const Memorable& m : kMemorable)
    if (m.kind == kind) return &m;
  return nullptr;
}

}  // namespace

void NoviceMemory::Look(const NoviceView& view) {
  self_ += view.moved;
  Remember(view);
  Forget(view);
  for (auto counter : {&SeenCounters::coins, &SeenCounters::iron, &SeenCounters::gold})
    if (view.counters.*counter) counters_.*counter = view.counters.*counter;
}

void NoviceMemory::Remember(const NoviceView& view) {
  for (const SeenThing& thing : view.things) {
    const Memorable* memorable = MemorableOf(thing.kind);
    if (!memorable) continue;
    const Landmark seen{thing.kind, thing.id, self_ + thing.offset, view.time};
    auto same = std::find_if(landmarks_.begin(), landmarks_.end(), [&](const Landmark& l) {
      return l.kind == thing.kind && (memorable->one || l.id == thing.id);
    });
    if (same != landmarks_.end())
      *same = seen;
    else
      landmarks_.push_back(seen);
  }
}

// What was remembered near where the miner stands and is not in view is gone; rocks beyond a few
// dozen go too, the oldest first.
void NoviceMemory::Forget(const NoviceView& view) {
  std::erase_if(landmarks_, [&](const Landmark& l) {
    const Memorable* memorable = MemorableOf(l.kind);
    return !memorable->lasting && l.seen < view.time && glm::distance(l.at, self_) <= kForgetRadius;
  });
  auto withOre = [](const Landmark& l) { return l.kind == SeenKind::IronRock || l.kind == SeenKind::GoldRock; };
  auto rocks = static_cast<std::size_t>(std::count_if(landmarks_.begin(), landmarks_.end(), withOre));
  for (; rocks > kMaxRocks; --rocks)
    landmarks_.erase(std::min_element(landmarks_.begin(), landmarks_.end(), [&](const Landmark& a, const Landmark& b) {
      return withOre(a) && (!withOre(b) || a.seen < b.seen);
    }));
}

const NoviceMemory::Landmark* NoviceMemory::Nearest(SeenKind kind) const {
  const Landmark* best = nullptr;
  for (const Landmark& l : landmarks_)
    if (l.kind == kind && (!best || glm::distance(l.at, self_) < glm::distance(best->at, self_))) best = &l;
  return best;
}

void NoviceMemory::ForgetAround(SeenKind kind, glm::vec2 at, float radius) {
  std::erase_if(landmarks_, [&](const Landmark& l) { return l.kind == kind && glm::distance(l.at, at) < radius; });
}

void NoviceMemory::ForgetAll(SeenKind kind) {
  std::erase_if(landmarks_, [kind](const Landmark& l) { return l.kind == kind; });
}

}  // namespace Orvane
