#pragma once
// Sits on the miner's visible model, below the miner: turns the miner's events and the body's
// motion into animator parameters, hides the hammer while driving, and hands the hammer
// animation's impact frame back to the miner, which is when a swing's hits land.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/motion/Animator.h"
#include "engine/physics/Rigidbody.h"

namespace Orvane {

class Miner;

class MinerVisuals final : public engine::Behaviour {
  ORVANE_COMPONENT(MinerVisuals)
 public:
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> toolsObj;  // the hammer in the miner's hands; hidden while driving

  void Reflect(engine::Visitor& v) override {
    v("animator", animator);
    v("toolsObj", toolsObj);
  }

  // Animator parameter ids, hashed once from their names.
  const int walkAnimId = engine::Animator::StringToHash("moveSpeed");
  const int mineAnimId = engine::Animator::StringToHash("mine");
  const int jumpAnimId = engine::Animator::StringToHash("jump");
  const int driveAnimId = engine::Animator::StringToHash("drive");

  engine::Ref<Miner> miner;
  engine::Ref<engine::Rigidbody> rb;

  void StartMining();
  void SetHidden(bool hidden);
  void SetJumping();
  void SetDriving(bool driving);
  // The hammer animation's impact frame.
  void MineEventFromAnimation();

  void Awake() override;
  void Update() override;

 private:
};

}  // namespace Orvane
