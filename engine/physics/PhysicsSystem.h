#pragma once
// The component layer over PhysicsWorld: one body per enabled collider, kept in step with its
// object's transform, layer and scale, and trigger events delivered to the behaviours of both
// objects. Added with the engine's other subsystems (engine/app/EngineWorld.cpp).
//
// Each fixed step: push moved static and kinematic bodies, step, write dynamic poses back to their
// transforms, then deliver OnTriggerEnter/Stay/Exit. The colliders' transforms are watched
// (TransformWatch): the push visits the colliders whose transform or layer changed since the last
// one, in slot order, rather than every collider, and the write-back visits the bodies that move
// by themselves. A collider that
// is switched off or destroyed leaves its pairs at once: its partners get OnTriggerExit before it
// goes, so nothing ever names a collider that no longer exists.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/TransformWatch.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;
class Object;
class Rigidbody;
class World;

class PhysicsSystem final : public Subsystem {
 public:
  explicit PhysicsSystem(World& world);
  ~PhysicsSystem() override;

  PhysicsWorld& Bodies() { return bodies_; }
  void FixedStep(float dt) override;

  // Queries; see engine::Physics for the meaning of each.
  void SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                     bool includeTriggers, std::vector<RaycastHit>& out);
  int SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                         bool includeTriggers, std::span<RaycastHit> out);
  bool Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t layerMask, bool includeTriggers,
               RaycastHit& out);
  int OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, bool includeTriggers,
                    std::vector<Collider*>& out);

  // Called by the components.
  void Add(Collider& collider);
  void Remove(Collider& collider);
  void Rebuild(Collider& collider);               // its shape or trigger flag changed
  void RigidbodyEnabledChanged(Rigidbody& body);  // colliders below may change role
  void RigidbodySettingsChanged(Rigidbody& body);

  std::size_t ColliderCount() const { return live_; }
  std::size_t TriggerPairCount() const { return pairs_.size(); }

 private:
  enum class Role : std::uint8_t { Static, Follower, Primary };
  struct Entry {
    Collider* collider = nullptr;
    // The collider's object and body, copied here so the per-step sync reads the entry and the
    // object only (a scene of tens of thousands of static colliders is mostly cache misses).
    const Object* object = nullptr;
    BodyId body{};
    Rigidbody* rigidbody = nullptr;  // attached body (Follower and Primary)
    Role role = Role::Static;
    std::uint32_t version = 0;  // transform version last mirrored
    glm::vec3 scale{1.0f};
    int layer = 0;
    // The next collider on the same transform; the transform's watch id names the first.
    std::uint32_t nextOnTransform = 0;
  };
  struct Pair {
    std::uint32_t trigger = 0;  // entry slots
    std::uint32_t other = 0;
    std::uint32_t seen = 0;  // step stamp of the last event for this pair
  };

  void CreateBody(std::uint32_t slot);
  void DestroyBody(std::uint32_t slot, bool handOver);
  void HandOverPrimary(Rigidbody& rb, std::uint32_t leaving);
  Role RoleOf(const Collider& c, Rigidbody* rb) const;
  void WatchTransform(std::uint32_t slot);
  void UnwatchTransform(std::uint32_t slot);
  void SyncBeforeStep();
  void Sync(Entry& e);
  void WriteBackAfterStep();
  void DeliverTriggerEvents();
  void ExitUnseenPairs();
  void ExitAllPairsOf(std::uint32_t slot);
  Entry* Lookup(std::uint64_t userId, BodyId body);
  std::size_t FindPair(std::uint32_t trigger, std::uint32_t other) const;  // where it is or would go
  bool SameRigidbody(const Entry& a, const Entry& b) const;
  void Dispatch(std::uint32_t trigger, std::uint32_t other, TriggerPhase phase);
  bool ToHit(const Hit& in, RaycastHit& out) const;

  World& world_;
  PhysicsWorld bodies_;
  std::vector<Entry> entries_{Entry{}};  // slot 0 unused: userId 0 means "no collider"
  std::vector<std::uint32_t> free_;
  std::size_t live_ = 0;
  TransformWatch watch_;
  std::vector<std::uint32_t> changed_;    // the watch's list of one step
  std::vector<std::uint32_t> moved_;      // the entries on those transforms, in slot order
  std::vector<std::uint32_t> primaries_;  // slots of the bodies rigidbodies own, ascending
  std::vector<Pair> pairs_;
  std::vector<TriggerEvent> events_;  // this step's events, copied: handlers may add or remove bodies
  std::vector<Hit> scratch_;
  std::uint32_t stamp_ = 0;
};

}  // namespace engine
