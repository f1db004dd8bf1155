// Update dispatch, event raises (a plain Event, an owned Signal, handlers a behaviour keeps with
// Listen) and template copies in the engine core.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "MallocCounter.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Event.h"
#include "engine/core/Signal.h"
#include "engine/core/World.h"

namespace {

// Gives the update phase one visible write per object. BM_BareVirtualLoop10k calls the same Update
// directly, so the gap between the two results is what World::Step adds around the call.
struct Counter : engine::Behaviour {
  ORVANE_COMPONENT(Counter)
 public:
  int ticks = 0;
  void Update() override { ++ticks; }
};

// Only Awake is overridden: it must cost nothing in the Update phase.
struct Quiet : engine::Behaviour {
  ORVANE_COMPONENT(Quiet)
 public:
  void Awake() override {}
};

// The copy benchmark's component: one plain value and one object reference, both exposed through
// Reflect.
struct Linked : engine::Behaviour {
  ORVANE_COMPONENT(Linked)
 public:
  float speed = 1;
  engine::Ref<engine::Object> target;
  void Reflect(engine::Visitor& v) override {
    v("speed", speed);
    v("target", target);
  }
};

void BM_UpdateDispatch10k(benchmark::State& state) {
  engine::World world;
  world.Scenes().CreateScene("Bench");
  for (int i = 0; i < 10000; ++i) {
    engine::Object* o = world.CreateObject("o");
    o->AddComponent<Counter>();
    o->AddComponent<Quiet>();
  }
  world.Step();  // runs the Starts
  for (auto _ : state) world.Step();
  // Counts objects, not components: 20,000 components exist, but only the 10,000 Counters override
  // Update.
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_UpdateDispatch10k);

// The floor: the same number of virtual calls over objects spread on the heap.
void BM_BareVirtualLoop10k(benchmark::State& state) {
  std::vector<std::unique_ptr<engine::Behaviour>> items;
  for (int i = 0; i < 10000; ++i) items.push_back(std::make_unique<Counter>());
  // Plain pointers are gathered up front so the timed loop pays for the virtual call and not for
  // the owning wrappers. items must outlive raw.
  std::vector<engine::Behaviour*> raw;
  for (auto& b : items) raw.push_back(b.get());
  for (auto _ : state) {
    for (engine::Behaviour* b : raw) b->Update();
    // Makes the compiler treat the tick writes as observed, so it can't drop or merge passes.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_BareVirtualLoop10k);

void BM_EventRaise10Handlers(benchmark::State& state) {
  engine::Event<int> e;
  int sum = 0;
  std::vector<engine::ScopedConnection> keep;
  // keep is declared after e and sum, so the connections are destroyed first, while the event and
  // the captured sum still exist.
  for (int i = 0; i < 10; ++i) keep.emplace_back(e.Add([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    e.Raise(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_EventRaise10Handlers);

// The same raise through a signal, which only its owner may raise.
struct Owner {
  engine::Signal<Owner, int> changed;
  void Change(int v) const { changed.Raise(v); }
};

void BM_SignalRaise10Handlers(benchmark::State& state) {
  Owner owner;
  int sum = 0;
  std::vector<engine::ScopedConnection> keep;
  for (int i = 0; i < 10; ++i) keep.emplace_back(owner.changed.Add([&sum](int v) { sum += v; }));
  for (auto _ : state) {
    owner.Change(1);
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SignalRaise10Handlers);

// Ten behaviours listening with Listen: each handler first checks that its behaviour still keeps
// its connections.
struct Listener : engine::Behaviour {
  ORVANE_COMPONENT(Listener)
 public:
  engine::Event<int>* source = nullptr;
  int sum = 0;
  void OnEnable() override {
    Listen(*source, [this](int v) { sum += v; });
  }
};

std::vector<Listener*> MakeListeners(engine::World& world, engine::Event<int>& e, int count) {
  world.Scenes().CreateScene("Bench");
  std::vector<Listener*> listeners;
  for (int i = 0; i < count; ++i) {
    engine::Object* o = world.CreateObject("l");
    o->SetActive(false);
    auto* l = o->AddComponent<Listener>();
    l->source = &e;
    o->SetActive(true);
    listeners.push_back(l);
  }
  return listeners;
}

void BM_ListenRaise10Handlers(benchmark::State& state) {
  engine::World world;
  engine::Event<int> e;
  std::vector<Listener*> listeners = MakeListeners(world, e, 10);
  for (auto _ : state) {
    e.Raise(1);
    benchmark::DoNotOptimize(listeners.front()->sum);
  }
}
BENCHMARK(BM_ListenRaise10Handlers);

// A pooled listener given back and taken again: its connection dropped before OnDisable and made
// anew in OnEnable, among ten on the event. Allocations per cycle in "allocs".
void BM_ListenPooledOffAndOn(benchmark::State& state) {
  engine::World world;
  engine::Event<int> e;
  engine::Object& pooled = MakeListeners(world, e, 10).back()->GetObject();
  const long before = gAllocations.load();
  for (auto _ : state) {
    pooled.SetActive(false);
    pooled.SetActive(true);
  }
  state.counters["allocs"] =
      static_cast<double>(gAllocations.load() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ListenPooledOffAndOn);

// 50 objects with two components each, internal references to remap.
void BM_TemplateCopy50Objects100Components(benchmark::State& state) {
  engine::World world;
  world.Scenes().CreateScene("Bench");
  auto root = std::make_unique<engine::Object>("Root");
  std::vector<engine::Object*> all{root.get()};
  // Parent index (i - 1) / 3 gives each node up to three children: 1 to 3 hang under 0, 4 to 6
  // under 1, and 49 under 16.
  for (int i = 1; i < 50; ++i) all.push_back(all[(i - 1) / 3]->AddChild(std::make_unique<engine::Object>("c")));
  for (std::size_t i = 0; i < all.size(); ++i) {
    // The wrap keeps every target inside the tree: object 0 points to 7, and object 43 points back
    // to the root.
    all[i]->AddComponent<Linked>()->target = engine::Ref<engine::Object>(all[(i + 7) % all.size()]);
    all[i]->AddComponent<Quiet>();
  }
  for (auto _ : state) {
    // copy dies at the end of the loop body, so its destruction is timed as well.
    auto copy = engine::World::CloneTree(*root);
    benchmark::DoNotOptimize(copy.get());
  }
}
BENCHMARK(BM_TemplateCopy50Objects100Components);

}  // namespace

BENCHMARK_MAIN();
