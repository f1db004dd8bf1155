#pragma once
// The physics world: bodies made of boxes, spheres and capsules, triggers, 32 layers with a
// collision matrix, and queries. Bullet does the work behind this header and never shows in it.
//
// Every call taking a BodyId ignores a null or stale id (getters return zero values), so callers
// may hold ids of bodies that were destroyed meanwhile. Units: metres, seconds, kilograms.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/BodyDesc.h"
#include "engine/physics/BodyId.h"
#include "engine/physics/Hit.h"
#include "engine/physics/TriggerEvent.h"

namespace engine {

class PhysicsWorld {
 public:
  static constexpr std::uint32_t kAllLayers = ~0u;
  // Two shapes closer than this count as touching for triggers and overlaps, metres.
  static constexpr float kTouchTolerance = 0.001f;

  PhysicsWorld();
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Returns a null id when the description is bad. The reason goes to *error when given,
  // otherwise to the log.
  BodyId Create(const BodyDesc& desc, std::string* error = nullptr);
  // The body leaves at once; triggers it touched report their exit in the next step.
  void Destroy(BodyId body);
  bool IsValid(BodyId body) const;
  std::size_t BodyCount() const;

  // A disabled body keeps its settings but takes part in nothing: no contacts, triggers or hits.
  void SetEnabled(BodyId body, bool enabled);
  bool IsEnabled(BodyId body) const;

  // Teleports a static or dynamic body. A kinematic body arrives in the next step carrying the
  // velocity of that move, so dynamic bodies it meets are pushed away rather than overlapped;
  // move it in small steps (every fixed step) for a smooth push.
  void SetPose(BodyId body, glm::vec3 position, glm::quat rotation);
  // Like SetPose, but a kinematic body jumps: it carries no velocity, so it pushes nothing.
  void Teleport(BodyId body, glm::vec3 position, glm::quat rotation);
  void GetPose(BodyId body, glm::vec3& position, glm::quat& rotation) const;
  // Non-zero on every axis; rebuilds the body's shapes at the new size.
  void SetScale(BodyId body, glm::vec3 scale);

  // Velocities of dynamic bodies are set; a kinematic body reports the velocity of its last move.
  glm::vec3 GetVelocity(BodyId body) const;  // metres/s
  void SetVelocity(BodyId body, glm::vec3 velocity);
  glm::vec3 GetAngularVelocity(BodyId body) const;  // radians/s, world axes
  void SetAngularVelocity(BodyId body, glm::vec3 velocity);

  void SetMotion(BodyId body, Motion motion);
  Motion GetMotion(BodyId body) const;
  void SetMass(BodyId body, float mass);  // > 0
  void SetUseGravity(BodyId body, bool useGravity);
  void SetFreezeRotation(BodyId body, glm::bvec3 freeze);
  void SetLayer(BodyId body, int layer);  // 0..31
  int GetLayer(BodyId body) const;
  void SetTrigger(BodyId body, bool isTrigger);
  bool IsTrigger(BodyId body) const;
  std::uint64_t UserId(BodyId body) const;

  void SetGravity(glm::vec3 gravity);  // metres/s², default (0, -9.81, 0)
  glm::vec3 Gravity() const;
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // Advances by one fixed step of dt seconds (> 0); afterwards TriggerEvents() lists this step's
  // events: exits of bodies destroyed or disabled since the last step first, then one event per
  // touching or just separated pair, ordered by (trigger, other).
  void Step(float dt);
  const std::vector<TriggerEvent>& TriggerEvents() const;

  // Queries. layerMask bit n lets bodies of layer n count; the collision matrix plays no part.
  // includeTriggers chooses whether trigger bodies count. Bad arguments (NaN, radius <= 0,
  // zero direction) log an error and find nothing. Distances are capped at 10 km.
  //
  // Every body the sphere meets moving from origin along dir, nearest first, one hit per body.
  // Bodies the sphere already touches at origin come first, at distance 0.
  void SphereCastAll(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                     bool includeTriggers, std::vector<Hit>& out) const;
  // The same hits in the caller's buffer, nearest first; returns how many were written.
  int SphereCastNonAlloc(glm::vec3 origin, float radius, glm::vec3 dir, float maxDistance, std::uint32_t layerMask,
                         bool includeTriggers, std::span<Hit> out) const;
  // The nearest body along the ray; a ray starting inside a shape does not hit that shape.
  bool Raycast(glm::vec3 origin, glm::vec3 dir, float maxDistance, std::uint32_t layerMask, bool includeTriggers,
               Hit& out) const;
  // Every body touching the sphere, in no set order; returns the count.
  int OverlapSphere(glm::vec3 center, float radius, std::uint32_t layerMask, bool includeTriggers,
                    std::vector<Hit>& out) const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
