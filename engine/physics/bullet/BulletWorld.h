#pragma once
// The Bullet objects behind one PhysicsWorld, created and torn down in the order Bullet needs.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/bullet/PairRules.h"
#include "engine/physics/bullet/TriggerDispatcher.h"

namespace engine {

class BulletWorld {
 public:
  explicit BulletWorld(const LayerMatrix& layers);
  ~BulletWorld();
  BulletWorld(const BulletWorld&) = delete;
  BulletWorld& operator=(const BulletWorld&) = delete;

  btDiscreteDynamicsWorld& World() { return *world_; }
  const btDiscreteDynamicsWorld& World() const { return *world_; }
  btCollisionDispatcher& Dispatcher() { return *dispatcher_; }

  // A static body gets only a broadphase entry, not a place in Bullet's object list: Bullet's
  // step walks that list several times (activation, islands, kinematic state, bounds), and a
  // static body needs none of it, while contacts and queries find it through the broadphase.
  // Its bounds are set here and refreshed only when it is placed.
  void Add(btCollisionObject& body);
  void Remove(btCollisionObject& body);
  // Bullet does not wake sleeping bodies when their support moves or vanishes; this wakes every
  // dynamic body whose bounds overlap the given body's current bounds.
  void WakeAround(const btCollisionObject& object);
  // Bodies that move have new bounds in the broadphase (a step, a placed body).
  void MovingBoundsChanged() { movingKnown_ = false; }

 private:
  // Whether the pair search Bullet runs as it inserts a static body would change nothing: every
  // pair it can find with another static body is refused by the filter, so only bodies that move
  // can pair with it, and none of their bounds touch it; and the count of candidates it keeps for
  // its next clean-up of the pair cache (which checks min(pairs, max(candidates, pairs / 10)) of
  // them) already covers every pair, so a smaller count checks the same pairs.
  bool InsertionFindsNothing(const btDbvtVolume& bounds);

  // The broadphase bounds of the bodies that move, and all of them in one box, as last read.
  std::vector<btDbvtVolume> moving_;
  btDbvtVolume movingUnion_{};
  bool movingKnown_ = false;

  PairFilter filter_;  // first: the pair cache refers to it until the very end
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
  std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
  std::unique_ptr<TriggerDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
};

}  // namespace engine
