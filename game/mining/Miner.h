#pragma once
// The player character's game logic, beside the walking controller: it turns to the block the
// character faces and swings at it on a cooldown, counts picked-up ore into a saved backpack and
// flies the pieces towards a point of the screen, throws ore out of the backpack (onto a rail
// segment, into a buyer), takes its damage and speed from upgrades, and jumps on and off the
// train. Everything it does is announced through static events that the visuals, the cameras,
// the train and the tutorial follow.
#include <glm/glm.hpp>

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/render/VirtualCamera.h"
#include "game/spine/SingletonBase.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace Orvane {

class CollectableOre;
class MiningBlock;
class MiningSensor;
class PlayerCharacterController;
class Sensor;
class UpgradeTable;

class Miner final : public SingletonBase<Miner> {
  ORVANE_COMPONENT(Miner)
 public:
  // (true, miningCamera) while a block is near and no swing pause runs; (false, miningCamera)
  // when the stop sensor around the miner stops detecting.
  static inline engine::Event<bool, engine::VirtualCamera*> OnMustChangeToMiningCamera;
  static inline engine::Event<> OnStartMining;
  static inline engine::Signal<Miner> OnStopMining;
  static inline engine::Signal<Miner, bool> OnDrive;
  static inline engine::Event<bool> OnEnterExitTrain;
  static inline engine::Signal<Miner, bool> OnSetHidden;
  static inline engine::Signal<Miner> OnJumping;

  float rotationSpeed = 540.0f;             // degrees/s towards a block not faced
  float miningCooldown = 0.35f;             // seconds between swings, divided by speedMultiplier
  float miningRadius = 0.6f;                // units, the hammer's reach sphere
  float miningDelayAfterAnimation = 0.45f;  // seconds after a swing starts with nothing decided
  float collectOreTime = 0.5f;              // seconds a piece thrown to a rail segment flies
  engine::Ref<engine::VirtualCamera> miningCamera;
  engine::Ref<engine::Object> miningPosition;           // centre of the reach sphere
  engine::LayerMask miningLayer;                        // what the reach sphere can hit
  engine::Ref<Sensor> miningStopSensor;                 // stops detecting: the mining camera is released
  float miningForward = 0.8f;                           // least cosine to the block for a swing
  float jumpTime = 0.6f;                                // seconds of a jump on or off the train
  glm::vec3 viewportTargetForOres{0.15f, 0.92f, 0.0f};  // viewport point collected ore flies to
  float oreMoveTime = 0.45f;                            // seconds a collected piece flies
  double damage = 1.0;                                  // per hit, before strengthMultiplier; set by upgrades
  float speedMultiplier = 1.0f;
  float strengthMultiplier = 1.0f;
  float reachMultiplier = 1.0f;

  void Reflect(engine::Visitor& v) override;

  // Run-time state.
  engine::Ref<PlayerCharacterController> controller;
  engine::Ref<MiningSensor> sensor;
  std::vector<std::pair<std::string, int>> oreQuantities;  // the backpack, in order of first insertion
  std::vector<engine::Ref<MiningBlock>> hitInfo;           // what the last swing's sphere touched
  float miningTimer = 0.0f;
  float hitTimer = 0.0f;
  bool canGetOres = true;
  bool isAtStation = false;
  engine::Ref<engine::Object> oreMoveObj;  // "OreMoveObject": the screen target in the world

  // Delivers the hits of the current swing (the hammer animation's impact frame, or F3).
  void Mine();
  void CollectOre(CollectableOre* ore) { CollectOre(ore, 0.0f, {}, false); }
  void CollectOre(CollectableOre* ore, float time, std::string_view oreName, bool snap);
  void AddToBackpack(std::string_view oreName, int quantity);
  // The pieces carried of `oreName`, 0 when there is no entry.
  int BackpackCount(std::string_view oreName) const;
  // Takes `quantity` of `type` out of the backpack and makes `physicalQty` pieces to throw, in
  // backpack mode one unit above the miner; empty when there was none of `type` to take.
  std::vector<engine::Transform*> GetOres(std::string_view type, int quantity, int physicalQty);
  void GiveOresForSegment(engine::Transform& segment, int quantity);
  void GetUp(engine::Transform& target);
  void GetDown();
  float GetBlockDotDirection(const MiningBlock& block) const;
  float GetBlockDotSide(const MiningBlock& block) const;
  void Save() const;
  void Load();

  // Called by the train (0.1 s after it stops) and the passenger wagon (0.7 s after the exchange).
  void TrainStoppedMoving();
  void FinishedPassengerLoadUnload();
  void TrainArrivedAtStation() { isAtStation = true; }
  // A hammer-power level sets damage, a move-speed level the walking controller's speed; other
  // tables (and levels the table lacks) are ignored.
  void UpgradeBought(const UpgradeTable& table, int level);

  void Start() override;
  void Update() override;
  // The backpack changed in this frame: its counts go to the store before the frame ends, in step
  // with the currencies the same pieces credited.
  void LateUpdate() override;
  void FixedUpdate() override;
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

  static constexpr int kFlightCapacity = 64;  // collected pieces flying at once

 protected:
  bool OnAwake() override;

 private:
  struct Flight {
    engine::Ref<engine::Object> piece;
    glm::vec3 from{0.0f};
    float elapsed = 0.0f;
  };

  void MiningLoop(float dt);
  void StartSwing();
  void DeveloperKeys();
  void MineWithSphere(glm::vec3 centre, float radius);
  void StepFlights(float dt);
  void UpdateOreTarget();
  void Land(bool onTrain);
  void SetRiding(bool riding);

  engine::Ref<engine::Camera> mainCamera_;
  std::array<Flight, kFlightCapacity> flights_{};
  int flightCount_ = 0;
  bool joined_ = false;
  bool backpackChanged_ = false;
};

}  // namespace Orvane
