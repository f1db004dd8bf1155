/*
 * Awake finds the miner and the rigid body among the parents and subscribes four handlers to the
 * miner's static events. From then on the events set animator triggers and bools, while Update
 * feeds in the speed each frame. Control flows back along one path: the animation calls
 * MineEventFromAnimation by its registered name, and that runs Miner::Mine.
 */
#include "game/mining/MinerVisuals.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"
#include "engine/motion/AnimationEvents.h"
#include "game/mining/Miner.h"

namespace Orvane {

void MinerVisuals::Awake() {
  miner = GetObject().GetComponentInParent<Miner>();
  rb = GetObject().GetComponentInParent<engine::Rigidbody>();
  ListenForLife(Miner::OnStartMining, [this] { StartMining(); });
  ListenForLife(Miner::OnSetHidden, [this](bool b) { SetHidden(b); });
  ListenForLife(Miner::OnJumping, [this] { SetJumping(); });
  ListenForLife(Miner::OnDrive, [this](bool b) { SetDriving(b); });
}

// The squared speed, all three axes: a fall counts as motion.
void MinerVisuals::Update() {
  engine::Animator* a = animator.Get();
  engine::Rigidbody* body = rb.Get();
  if (!a || !body) return;
  const glm::vec3 v = body->Velocity();
  a->SetFloat(walkAnimId, glm::dot(v, v));
}

void MinerVisuals::StartMining() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(mineAnimId);
}

void MinerVisuals::SetJumping() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(jumpAnimId);
}

void MinerVisuals::SetDriving(bool driving) {
  if (engine::Animator* a = animator.Get()) a->SetBool(driveAnimId, driving);
  if (engine::Object* tools = toolsObj.Get()) tools->SetActive(!driving);
}

// The object switched off here is the component's own, so showing it again depends on the
// OnSetHidden subscription still delivering while the object is inactive.
void MinerVisuals::SetHidden(bool hidden) { GetObject().SetActive(!hidden); }

void MinerVisuals::MineEventFromAnimation() {
  if (Miner* m = miner.Get()) m->Mine();
}

ORVANE_REGISTER_COMPONENT(MinerVisuals);

namespace {
const bool kRegistered =
    (engine::AnimationEvents::Register<MinerVisuals>("MineEventFromAnimation", &MinerVisuals::MineEventFromAnimation),
     true);
}  // namespace

}  // namespace Orvane
