#include "engine/physics/bullet/BulletWorld.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>

namespace engine {
namespace {

struct WakeCallback : btBroadphaseAabbCallback {
  bool process(const btBroadphaseProxy* proxy) override {
    auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
    if (IsDynamicObject(*object)) object->activate(true);
    return true;
  }
};

}  // namespace

BulletWorld::BulletWorld(const LayerMatrix& layers)
    : filter_(layers),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      sphereBox_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      boxSphere_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      dispatcher_(std::make_unique<TriggerDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                       config_.get())) {
  // Balls on blocks are the common contact. Bullet's default sends sphere-box pairs through
  // general convex GJK; the dedicated closed-form test is exact and several times cheaper.
  boxSphere_->m_swapped = true;
  dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
  dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
  dispatcher_->registerClosestPointsCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
  dispatcher_->registerClosestPointsCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(&filter_);
  // Static bodies never move by themselves; SetPose refreshes their bounds explicitly.
  world_->setForceUpdateAllAabbs(false);
  world_->setGravity(btVector3(0.0f, -9.81f, 0.0f));
}

BulletWorld::~BulletWorld() = default;

void BulletWorld::Add(btCollisionObject& body) {
  // Filtering is all done by PairFilter, so every group and mask bit is set.
  constexpr int kAll = btBroadphaseProxy::AllFilter;
  if (!body.isStaticObject()) {
    world_->addRigidBody(btRigidBody::upcast(&body), kAll, kAll);
    movingKnown_ = false;
    return;
  }
  // Sized with the contact margin, as Bullet's own bounds update sizes every body (asking it to
  // update after the insertion would move the new leaf through the tree a second time).
  btVector3 lo, hi;
  body.getCollisionShape()->getAabb(body.getWorldTransform(), lo, hi);
  const btVector3 margin(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
  // The insertion itself is what it always is (the tree decides the order of later contacts);
  // only a pair search that would change nothing is left out, a walk of the tree as long again.
  broadphase_->m_deferedcollide = InsertionFindsNothing(btDbvtVolume::FromMM(lo - margin, hi + margin));
  body.setBroadphaseHandle(broadphase_->createProxy(lo - margin, hi + margin, body.getCollisionShape()->getShapeType(),
                                                    &body, kAll, kAll, dispatcher_.get()));
  broadphase_->m_deferedcollide = false;
}

bool BulletWorld::InsertionFindsNothing(const btDbvtVolume& bounds) {
  if (broadphase_->m_newpairs < broadphase_->getOverlappingPairCache()->getNumOverlappingPairs()) return false;
  if (!movingKnown_) {
    moving_.clear();
    const btCollisionObjectArray& objects = world_->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i)
      if (const auto* proxy = static_cast<const btDbvtProxy*>(objects[i]->getBroadphaseHandle()))
        moving_.push_back(proxy->leaf->volume);
    if (!moving_.empty()) movingUnion_ = moving_.front();
    for (const btDbvtVolume& v : moving_) Merge(movingUnion_, v, movingUnion_);
    movingKnown_ = true;
  }
  if (moving_.empty() || !Intersect(movingUnion_, bounds)) return true;
  for (const btDbvtVolume& v : moving_)
    if (Intersect(v, bounds)) return false;
  return true;
}

void BulletWorld::Remove(btCollisionObject& body) {
  if (body.getWorldArrayIndex() >= 0) {
    world_->removeRigidBody(btRigidBody::upcast(&body));
    movingKnown_ = false;
    return;
  }
  btBroadphaseProxy* proxy = body.getBroadphaseHandle();
  if (proxy == nullptr) return;
  broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(proxy, dispatcher_.get());
  broadphase_->destroyProxy(proxy, dispatcher_.get());
  body.setBroadphaseHandle(nullptr);
}

void BulletWorld::WakeAround(const btCollisionObject& object) {
  const btBroadphaseProxy* proxy = object.getBroadphaseHandle();
  if (proxy == nullptr) return;
  WakeCallback wake;
  broadphase_->aabbTest(proxy->m_aabbMin, proxy->m_aabbMax, wake);
}

}  // namespace engine
