/*
 * Runs the player's mining, backpack and train rides. MiningLoop turns the miner to the closest
 * block and starts swings: StartSwing lists the blocks in reach in hitInfo, and Mine damages
 * whatever that list holds. CollectOre counts a piece in oreQuantities and sends it to a HUD
 * counter or, through flights_, to the screen target that FixedUpdate places; GetOres takes ore
 * out again for rail segments. GetUp and GetDown start jumps that end in Land, which completes the
 * change of layer, pickup and control. Backpack changes raise a flag that LateUpdate turns into
 * one save.
 */
#include "game/mining/Miner.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/InputSystem.h"
#include "engine/motion/Tweens.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/store/StoreService.h"
#include "game/economy/CurrencyHUD.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/MoveSpeedUpgradeTable.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/mining/CollectableOre.h"
#include "game/mining/MiningBlock.h"
#include "game/mining/MiningSensor.h"
#include "game/mining/PlayerCharacterController.h"
#include "game/mining/Sensor.h"
#include "game/spine/FeatureEvents.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {
namespace {

using KobResources::KobUtils::GenericCoroutines;

constexpr float kSweepUp = 0.11f;     // the reach sphere is swept this far upwards
constexpr int kMaxHits = 32;          // blocks one swing can reach
constexpr int kMaxThrownPieces = 10;  // pieces thrown to a rail segment per payment
constexpr float kBoardJumpHeight = 3.0f;
constexpr float kThrowJumpHeight = 2.0f;
constexpr float kThrowStagger = 0.1f;  // seconds between thrown pieces
constexpr float kGetOffSide = 3.0f;    // units to the miner's right where it lands
constexpr const char* kOreTypesKey = "OreTypes";
constexpr const char* kBackpackPrefix = "Backpack-";

glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }
// Two things at the same spot have no direction: dividing would give NaN, while zero makes the dot
// products below 0.
glm::vec3 NormalisedOrZero(glm::vec3 v) {
  const float len = glm::length(v);
  return len > 0.0f ? v / len : glm::vec3(0.0f);
}
// A name the project settings don't know gives a negative index, and the object keeps its layer.
void SetLayerNamed(engine::Object& o, const char* name) {
  const int layer = engine::ProjectSettings::Current().LayerIndex(name);
  if (layer >= 0) o.SetLayer(layer);
}
// The developer keys' time-scale steps: 0.5 above 1, 0.2 below, so 1 steps to 0.8 or 1.5.
float SlowerTimeScale(float s) { return s > 1.0f ? s - 0.5f : s - 0.2f; }
float FasterTimeScale(float s) { return s >= 1.0f ? s + 0.5f : s + 0.2f; }

}  // namespace

void Miner::Reflect(engine::Visitor& v) {
  SingletonBase::Reflect(v);
  v("rotationSpeed", rotationSpeed);
  v("miningCooldown", miningCooldown);
  v("miningRadius", miningRadius);
  v("miningDelayAfterAnimation", miningDelayAfterAnimation);
  v("collectOreTime", collectOreTime);
  v("miningCamera", miningCamera);
  v("miningPosition", miningPosition);
  v("miningLayer", miningLayer);
  v("miningStopSensor", miningStopSensor);
  v("miningForward", miningForward);
  v("jumpTime", jumpTime);
  v("viewportTargetForOres", viewportTargetForOres);
  v("oreMoveTime", oreMoveTime);
  v.ReadOnly("damage", damage, "the Miner, from the level of the hammer-power upgrade table");
  v("speedMultiplier", speedMultiplier);
  v("strengthMultiplier", strengthMultiplier);
  v("reachMultiplier", reachMultiplier);
}

bool Miner::OnAwake() {
  // When the base refuses this object nothing is subscribed and joined_ stays false, which keeps
  // OnDestroy from saving.
  if (!SingletonBase::OnAwake()) return false;
  controller = GetComponent<PlayerCharacterController>();
  sensor = GetObject().GetComponentInChildren<MiningSensor>(true);
  joined_ = true;
  ListenForLife(CollectableOre::OnBlockCollected, [this](CollectableOre& ore) { CollectOre(&ore); });
  ListenForLife(RailEvents::OnMustThrowIron,
                [this](engine::Object& segment, int units) { GiveOresForSegment(segment.GetTransform(), units); });
  ListenForLife(UpgradeScreen::OnUpgradeBought,
                [this](const UpgradeTable& table, int level) { UpgradeBought(table, level); });
  ListenForLife(TrainEvents::OnTrainStoppedMoving, [this] { TrainStoppedMoving(); });
  ListenForLife(StationEvents::OnTrainArrivedAtStation,
                [this](TrainStation&, const StationPassengers&) { TrainArrivedAtStation(); });
  ListenForLife(PassengerWagonEvents::OnFinishedPassengerLoadUnload, [this] { FinishedPassengerLoadUnload(); });
  if (Sensor* stop = miningStopSensor.Get())
    ListenForLife(stop->OnSensorStopDetecting, [this] { OnMustChangeToMiningCamera.Raise(false, miningCamera.Get()); });
  engine::Tweens::Reserve(400);
  if (engine::VirtualCamera* cam = miningCamera.Get()) cam->GetObject().SetActive(false);
  mainCamera_ = engine::Camera::Main();
  oreMoveObj = engine::World::Current().CreateObject("OreMoveObject", &GetObject());
  // Room for the most a swing can list, so StartSwing fills it without allocating.
  hitInfo.reserve(kMaxHits);
  return true;
}

void Miner::Start() { Load(); }

void Miner::Update() {
  const float dt = engine::Time::deltaTime();
  MiningLoop(dt);
  DeveloperKeys();
  StepFlights(dt);
}

void Miner::FixedUpdate() { UpdateOreTarget(); }

void Miner::MiningLoop(float dt) {
  // While this delay runs nothing else here moves, not even miningTimer, so it adds to the
  // cooldown. With a delay of 0.3, a cooldown of 0.5 and speedMultiplier 2, swings come about 0.3
  // + 0.25 = 0.55 seconds apart.
  if (hitTimer > 0.0f) {
    hitTimer = std::max(0.0f, hitTimer - dt);
    return;
  }
  MiningSensor* s = sensor.Get();
  engine::Transform& t = GetTransform();
  MiningBlock* block = s ? s->GetClosestBlock(t.Position(), t.Forward()) : nullptr;
  if (!block) {
    // Raised on each frame that finds no block, not once per stop, so listeners must bear repeats.
    OnStopMining.Raise();
    return;
  }
  // The dot is the cosine of the angle to the block: a miningForward of 0.9 accepts about 26
  // degrees either way. Height counts as well, so a block well above or below scores lower.
  const bool faced = GetBlockDotDirection(*block) >= miningForward;
  if (!faced) {
    // A block straight behind has a side of 0 and takes the positive turn, so the miner never
    // stands undecided.
    const float sign = GetBlockDotSide(*block) >= 0.0f ? 1.0f : -1.0f;
    t.Rotate(glm::vec3(0.0f, sign * rotationSpeed * dt, 0.0f));
  }
  bool swingDue = false;
  // The cooldown runs and refills whether or not the block is faced, so a swing that falls due
  // during the turn is passed over until the next one.
  if (miningTimer <= 0.0f) {
    miningTimer = miningCooldown / speedMultiplier;
    swingDue = true;
  } else {
    miningTimer -= dt;
  }
  if (faced && swingDue) StartSwing();
  OnMustChangeToMiningCamera.Raise(true, miningCamera.Get());
}

// Only lists the blocks and starts the delay; the damage is Mine's. The list holds Refs, so a
// block destroyed in between reads as null there.
void Miner::StartSwing() {
  hitInfo.clear();
  const glm::vec3 centre = miningPosition ? miningPosition->GetTransform().Position() : GetTransform().Position();
  std::array<engine::RaycastHit, kMaxHits> hits;
  // At most kMaxHits results fit the array, and only n of them are filled.
  const int n = engine::Physics::SphereCastNonAlloc(centre, miningRadius * reachMultiplier, {0.0f, 1.0f, 0.0f},
                                                    kSweepUp, hits, miningLayer.value, true);
  for (int i = 0; i < n; ++i)
    if (hits[i].collider)
      if (MiningBlock* b = hits[i].collider->GetObject().GetComponent<MiningBlock>()) hitInfo.emplace_back(b);
  OnStartMining.Raise();
  hitTimer = miningDelayAfterAnimation;
}

// Works on the list as it stands and does not clear it. The damage is a whole number: 5 with a
// strengthMultiplier of 1.5 is 7.5 and hits for 8, while 2.5 would hit for 2.
void Miner::Mine() {
  const float height = miningPosition ? miningPosition->GetTransform().Position().y : GetTransform().Position().y;
  const glm::vec3 me = GetTransform().Position();
  // Halves to even, as every amount the player sees is rounded.
  const double hit = std::nearbyint(damage * strengthMultiplier);
  for (const engine::Ref<MiningBlock>& ref : hitInfo) {
    MiningBlock* block = ref.Get();
    // A block may have been destroyed or switched off since it was listed.
    if (!block || !block->GetObject().ActiveInHierarchy()) continue;
    const glm::vec3 at = block->GetTransform().Position();
    const glm::vec3 dir = NormalisedOrZero(Flat(me - at));
    // The hit point lies one unit from the block's centre towards the miner, at the mining height:
    // a block at x = 4 and a miner at x = 1 on the same z give x = 3. Directly above or below, the
    // direction is zero and the point stays on the centre line.
    block->GetHit(hit, {at.x + dir.x, height, at.z + dir.z}, dir);
  }
}

// 1 is straight ahead, 0 square to the side, -1 behind.
float Miner::GetBlockDotDirection(const MiningBlock& block) const {
  const engine::Transform& t = GetTransform();
  return glm::dot(NormalisedOrZero(block.GetTransform().Position() - t.Position()), t.Forward());
}

// Positive on the miner's right, negative on the left.
float Miner::GetBlockDotSide(const MiningBlock& block) const {
  const engine::Transform& t = GetTransform();
  return glm::dot(NormalisedOrZero(block.GetTransform().Position() - t.Position()), t.Right());
}

// With a null ore only the name is counted and nothing flies. While canGetOres is off, as during a
// ride, the call leaves both the backpack and the piece alone.
void Miner::CollectOre(CollectableOre* ore, float, std::string_view oreName, bool) {
  if (!canGetOres) return;
  const std::string_view name = ore ? std::string_view(ore->OreName()) : oreName;
  if (name.empty()) return;
  // Counted before the flight starts, so a piece switched off on the way costs the player nothing.
  AddToBackpack(name, 1);
  if (!ore) return;
  engine::Object& piece = ore->GetObject();
  ore->SetAsBackpack();  // carried from here on: no gravity, no pickup
  // A HUD counter for the kind takes the piece to itself; without one it flies to the miner's
  // own screen target.
  if (CoinUI::CurrencyHUD::Find(name) && CoinUI::CurrencyHUD::FlyToCounter(piece, name, oreMoveTime)) return;
  if (flightCount_ == kFlightCapacity) {
    piece.SetActive(false);  // more in the air than anyone can follow: it lands at once
    return;
  }
  flights_[flightCount_++] = {&piece, piece.GetTransform().Position(), 0.0f};
}

// Collected pieces move in a straight line onto the moving screen target and are switched off
// (back to the pool) on arrival. A fixed table rather than a routine per piece: a pickup then
// allocates nothing.
void Miner::StepFlights(float dt) {
  const engine::Object* target = oreMoveObj.Get();
  // The index moves on only when a flight stays. A finished one is overwritten by the last, which
  // must then be stepped at this same index.
  for (int i = 0; i < flightCount_;) {
    Flight& f = flights_[i];
    engine::Object* piece = f.piece.Get();
    f.elapsed += dt;
    // A time of zero or less counts as arrived at once, which also keeps the division below from
    // dividing by zero.
    const bool arrived = !target || oreMoveTime <= 0.0f || f.elapsed >= oreMoveTime;
    if (piece && target) {
      // Measured from the fixed start to where the target is now: 0.1 seconds into a 0.5 second
      // flight is 0.2 of the way, and 1 puts the piece exactly on the target.
      const float k = arrived ? 1.0f : f.elapsed / oreMoveTime;
      piece->GetTransform().SetPosition(glm::mix(f.from, target->GetTransform().Position(), k));
    }
    // A piece destroyed or switched off elsewhere just leaves the table.
    if (arrived || !piece || !piece->ActiveSelf()) {
      if (piece && arrived) piece->SetActive(false);
      flights_[i] = flights_[--flightCount_];
      continue;
    }
    ++i;
  }
}

// The plane through the miner facing the camera, crossed by the camera's ray through the
// viewport point: pieces fly to that screen point at the miner's depth.
void Miner::UpdateOreTarget() {
  engine::Camera* cam = mainCamera_.Get();
  // Looks for the main camera again when the one kept from OnAwake is gone.
  if (!cam) mainCamera_ = cam = engine::Camera::Main();
  engine::Object* target = oreMoveObj.Get();
  if (!cam || !target) return;
  const glm::vec3 me = GetTransform().Position();
  const glm::vec3 normal = NormalisedOrZero(cam->GetTransform().Position() - me);
  const engine::Ray ray = cam->ViewportPointToRay({viewportTargetForOres.x, viewportTargetForOres.y});
  const float denom = glm::dot(ray.direction, normal);
  // The ray runs along the plane and has no usable crossing, so the target keeps its last place.
  if (std::abs(denom) < 1e-6f) return;
  // Distance along the ray to the plane. With the camera 10 units away and the ray aimed at the
  // miner, the dot is -10 and denom -1, which gives 10.
  const float along = glm::dot(me - ray.origin, normal) / denom;
  target->GetTransform().SetPosition(ray.origin + ray.direction * along);
}

void Miner::AddToBackpack(std::string_view oreName, int quantity) {
  // Makes LateUpdate write the backpack at the end of the frame.
  backpackChanged_ = true;
  for (auto& [name, count] : oreQuantities)
    if (name == oreName) {
      count += quantity;
      return;
    }
  oreQuantities.emplace_back(std::string(oreName), quantity);
}

int Miner::BackpackCount(std::string_view oreName) const {
  for (const auto& [name, count] : oreQuantities)
    if (name == oreName) return count;
  return 0;
}

// Takes quantity from the count and makes physicalQty pieces to show for it; the two are
// independent. An unknown or empty kind gives an empty list, and a piece that can't be had is
// skipped, so callers must go by the size returned.
std::vector<engine::Transform*> Miner::GetOres(std::string_view type, int quantity, int physicalQty) {
  std::vector<engine::Transform*> pieces;
  auto entry = std::find_if(oreQuantities.begin(), oreQuantities.end(), [&](auto& e) { return e.first == type; });
  if (entry == oreQuantities.end() || entry->second <= 0) return pieces;
  // Held at zero, so asking for more than there is empties the kind without going negative.
  entry->second = std::max(0, entry->second - quantity);
  backpackChanged_ = true;
  if (physicalQty <= 0) return pieces;
  const glm::vec3 above = GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
  pieces.reserve(physicalQty);
  for (int i = 0; i < physicalQty; ++i)
    if (CollectableOre* ore = CollectableOre::GetOre(std::string(type), above, glm::quat(1, 0, 0, 0), true))
      pieces.push_back(&ore->GetTransform());
  return pieces;
}

void Miner::GiveOresForSegment(engine::Transform& segment, int quantity) {
  // A payment of 25 takes 25 off the count but throws 10 pieces, the last starting 0.9 seconds
  // after the first.
  const std::vector<engine::Transform*> pieces = GetOres("Iron", quantity, std::min(quantity, kMaxThrownPieces));
  const glm::vec3 to = segment.Position();
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // The tween ends later, when the piece may be gone, so it is held by a Ref and checked then.
    engine::Ref<engine::Object> piece = &pieces[i]->GetObject();
    engine::Tweens::Jump(*piece, to, kThrowJumpHeight, 1, collectOreTime)
        .Delay(static_cast<float>(i) * kThrowStagger)
        .OnComplete([piece] {
          if (engine::Object* p = piece.Get()) p->SetActive(false);
        });
  }
}

void Miner::GetUp(engine::Transform& target) {
  GetObject().SetParent(&target.GetObject(), true);
  SetRiding(true);
  // Stays off for the whole ride, until Land(false).
  canGetOres = false;
  OnJumping.Raise();
  engine::Tweens::Jump(GetObject(), target.Position(), kBoardJumpHeight, 1, jumpTime);
  engine::Ref<Miner> self = this;
  // Only the turn carries the completion, so Land runs once although two tweens of equal length
  // are started.
  engine::Tweens::Rotate(GetObject(), target.Rotation(), jumpTime).OnComplete([self] {
    if (Miner* m = self.Get()) m->Land(true);
  });
}

// Control and pickup stay off during this jump, since Land(false) gives them back at its end.
void Miner::GetDown() {
  engine::Transform& t = GetTransform();
  const glm::vec3 p = t.Position();
  const glm::vec3 r = t.Right();
  GetObject().SetParent(nullptr, true);
  OnDrive.Raise(false);
  OnJumping.Raise();
  // Lands at height 0, to the miner's right: from (10, 2, 5) with right (0, 0, -1) it comes down
  // at (10, 0, 2).
  engine::Tweens::Jump(GetObject(), {p.x + kGetOffSide * r.x, 0.0f, p.z + kGetOffSide * r.z}, kBoardJumpHeight, 1,
                       jumpTime);
  engine::Ref<Miner> self = this;
  engine::Tweens::LookAt(GetObject(), r, jumpTime).OnComplete([self] {
    if (Miner* m = self.Get()) m->Land(false);
  });
}

void Miner::Land(bool onTrain) {
  // Boarding has only the announcements and the layer left to do, because GetUp already stopped
  // walking and pickup.
  if (onTrain) {
    OnDrive.Raise(true);
    OnEnterExitTrain.Raise(true);
    SetLayerNamed(GetObject(), "PlayerOnTrain");
    return;
  }
  SetRiding(false);
  canGetOres = true;
  OnEnterExitTrain.Raise(false);
  SetLayerNamed(GetObject(), "Player");
}

// Aboard, the body is carried by the train and the jump tweens, not by gravity or the joystick.
void Miner::SetRiding(bool riding) {
  PlayerCharacterController* c = controller.Get();
  if (!c) return;
  c->canMove = !riding;
  if (engine::Rigidbody* body = c->rb.Get()) {
    // Cleared on both switches, so no speed from before the ride or during it carries over.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetIsKinematic(riding);
  }
}

// isAtStation is read after the wait rather than at the stop, so a value set within that tenth of
// a second still decides. At a station the miner stays aboard until the passengers are done; the
// flag serves one stop and is then cleared.
void Miner::TrainStoppedMoving() {
  engine::Ref<Miner> self = this;
  GenericCoroutines::DoAfterTime(
      0.1f,
      [self] {
        Miner* m = self.Get();
        if (!m) return;
        if (!m->isAtStation) m->GetDown();
        m->isAtStation = false;
      },
      self);
}

void Miner::FinishedPassengerLoadUnload() {
  engine::Ref<Miner> self = this;
  GenericCoroutines::DoAfterTime(
      0.7f,
      [self] {
        if (Miner* m = self.Get()) m->GetDown();
      },
      self);
}

// F1 and F3 act once per press, F2 on every frame it is held.
void Miner::DeveloperKeys() {
  const engine::InputState& in = engine::Input();
  using engine::KeyCode;
  if (in.GetKeyDown(KeyCode::F1)) {
    CurrencyManager::AddCurrency(2000, "Iron");
    AddToBackpack("Iron", 2000);
  }
  if (in.GetKey(KeyCode::F2)) CurrencyManager::AddCurrency(1000);
  if (in.GetKeyDown(KeyCode::F3)) {
    const double kept = damage;
    // Raised only for this one blast and put back straight after, so the upgrade's value survives.
    damage = std::numeric_limits<double>::max();
    MineWithSphere(GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f), 5.0f);
    damage = kept;
  }
  const float scale = engine::Time::timeScale();
  float next = scale;
  // Held at zero: 0.2 or less steps down to 0. From there F7 does nothing and F8 leads back to
  // 0.2. With both pressed in one frame, F8 wins.
  if (in.GetKeyDown(KeyCode::F7) && scale > 0.0f) next = std::max(0.0f, SlowerTimeScale(scale));
  if (in.GetKeyDown(KeyCode::F8)) next = FasterTimeScale(scale);
  if (next != scale) {
    engine::Time::SetTimeScale(next);
    engine::Log::Info("Time scale: {}", next);
  }
}

// Replaces hitInfo and strikes at once, so a swing waiting for its hit loses its own list. The
// vector can grow, so kMaxHits does not apply here.
void Miner::MineWithSphere(glm::vec3 centre, float radius) {
  std::vector<engine::RaycastHit> hits;
  engine::Physics::SphereCastAll(centre, radius, {0.0f, 1.0f, 0.0f}, kSweepUp, hits, miningLayer.value, true);
  hitInfo.clear();
  for (const engine::RaycastHit& h : hits)
    if (h.collider)
      if (MiningBlock* b = h.collider->GetObject().GetComponent<MiningBlock>()) hitInfo.emplace_back(b);
  Mine();
}

// Writes each count under its own key and the names joined with ';', as in "Iron;Gold", since Load
// needs the names to find the counts. A name must therefore not contain ';'.
void Miner::Save() const {
  engine::KeyValueStore& store = engine::Store();
  std::string names;
  for (const auto& [name, count] : oreQuantities) {
    store.SetInt(kBackpackPrefix + name, count);
    if (!names.empty()) names += ';';
    names += name;
  }
  store.SetString(kOreTypesKey, names);
}

void Miner::Load() {
  backpackChanged_ = true;  // written back at the frame's end, so even an empty backpack is on file
  const engine::KeyValueStore& store = engine::Store();
  const std::string names = store.GetString(kOreTypesKey);
  if (names.empty()) return;
  std::size_t from = 0;
  while (from <= names.size()) {
    const std::size_t end = std::min(names.find(';', from), names.size());
    const std::string name = names.substr(from, end - from);
    // Adds to what is already held, so a second Load on the same miner would count everything
    // twice.
    if (!name.empty()) AddToBackpack(name, store.GetInt(kBackpackPrefix + name, 0));
    // Steps past the separator. For "Iron;Gold" the ends are 4 and 9, so from becomes 5 and then
    // 10, which passes the length and ends the loop.
    from = end + 1;
  }
}

void Miner::LateUpdate() {
  if (!backpackChanged_) return;
  // However many pickups a frame brings, they cost one save.
  backpackChanged_ = false;
  Save();
}

void Miner::OnApplicationPause(bool paused) {
  // Saves directly, without waiting for a LateUpdate that may not come while paused.
  if (paused) Save();
}

void Miner::OnDestroy() {
  if (!joined_) return;  // a rejected duplicate joined nothing
  // A duplicate's empty backpack would otherwise overwrite the names the real miner stored.
  Save();
}

namespace {
// What the value of an upgrade's level sets on the miner, by the table's type; the other upgrades
// (the wagon's capacity) are someone else's.
struct MinerUpgrade {
  std::string_view table;
  void (*apply)(Miner& miner, double value);
};
// An upgrade that changes the miner needs a row here; a table without one is ignored by
// UpgradeBought.
constexpr MinerUpgrade kMinerUpgrades[] = {
    {PowerUpgradeTable::kTypeName, [](Miner& m, double value) { m.damage = value; }},
    {MoveSpeedUpgradeTable::kTypeName,
     [](Miner& m, double value) {
       // With no controller the speed is dropped, not kept for later.
       if (PlayerCharacterController* walking = m.controller.Get()) walking->speed = static_cast<float>(value);
     }},
};
}  // namespace

void Miner::UpgradeBought(const UpgradeTable& table, int level) {
  // Guards the lookup below: valid levels run from 0 to LevelCount() - 1.
  if (level < 0 || level >= table.LevelCount()) return;
  for (const MinerUpgrade& upgrade : kMinerUpgrades)
    if (upgrade.table == table.TypeName()) upgrade.apply(*this, table.Value(level));
}

ORVANE_REGISTER_COMPONENT(Miner);

}  // namespace Orvane
