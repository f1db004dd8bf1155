#pragma once
// One stretch of a zone's rail, paid for with iron by standing in its pay area (an Interactable
// and a BuyableInteractable among its children). While it is paid its sleepers drop in one by one
// and its spawner grows the built rail into it; paid in full it counts as built. The iron still to
// pay is kept under zone ID + "-" + spawner name + "-" + segment name, written in the same frame as
// the currency it matches, and deleted once the segment is built.
//
// A segment that is built ignores its pay area: it is never made buildable again and never takes
// a payment twice.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/motion/AnimationCurve.h"
#include "game/spine/FeatureEvents.h"

namespace Orvane {

class BuyableInteractable;
class Interactable;
class RailSpawner;

class RailSegment : public engine::Behaviour {
  ORVANE_COMPONENT(RailSegment)
 public:
  // (segment object, whole units of iron just paid into it).
  static constexpr auto& OnMustThrowIron = RailEvents::OnMustThrowIron;
  static inline engine::Event<> OnAnySegmentBuilt;
  engine::Signal<RailSegment> OnSegmentBuilt;
  engine::Signal<RailSegment, float> OnSegmentBuiltPctChange;  // fraction of the price paid

  engine::TemplateRef shadowSleeperTemplate;
  engine::TemplateRef builtSleeperTemplate;
  engine::Ref<engine::Object> squareMarker;   // lies on the ground, turned to the rail
  engine::TemplateRef segmentSplineTemplate;  // a short rail piece for a segment built out of order
  float sleepersHeight = 0.05f;               // units above the rail spline where sleepers rest

  // Run-time state.
  std::vector<engine::Ref<engine::Object>> shadowSleepers, builtSleepers;
  engine::Ref<Interactable> interactable;
  engine::Ref<BuyableInteractable> buyableInteractable;
  int ironToBuild = 1;
  bool isBuilt = false;
  engine::Ref<RailSpawner> railSpawner;
  engine::Ref<engine::Object> segmentSplineObj;
  float startDistance = 0.0f, endDistance = 0.0f;  // along the zone's spline, units
  float animationTime = 0.5f, dropTime = 0.3f, dropHeight = 2.0f;
  engine::AnimationCurve dropCurve;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  static std::string SegmentName(int index);  // "Segment 07", "Segment 123"

  void Setup(int ironToBuild, float interactableRadius, bool isAlreadyBuilt,
             const std::vector<glm::vec3>& sleeperPositions, const std::vector<glm::vec3>& sleeperTangents,
             float startDistance, float endDistance);
  // Opens (or closes) the pay area at the saved remaining price; the fraction already paid.
  float SetBuildable(bool b);
  void SetAsBuilt(bool b, bool alsoChangeTrack) { SetAsBuilt(b, alsoChangeTrack, false, b ? 1.0f : 0.0f); }
  void SetAsBuilt(bool b, bool alsoChangeTrack, bool animate, float pct);
  void RemoveRailtrack();
  void SetAnimationParamenters(float animationTime, const engine::AnimationCurve& dropCurve, float dropHeight,
                               float dropTime);
  void SetSquareMarkerRotation(const glm::quat& rotation);
  bool IsBuilt() const { return isBuilt; }

  RailSpawner* Spawner();
  // zone ID + "-" + spawner name + "-" + segment name.
  std::string RemainingKey();
  int RemainingIron();

  void Awake() override;

 private:
  void Paid(double oldValue, double newValue);
  void Bought();
  void SetSleepersActiveByPct(float fraction, bool animate);
  void Drop(engine::Object& sleeper);
  void LayRailtrack();
  engine::Object* MakeSleeper(const engine::TemplateRef& templ, glm::vec3 position, glm::vec3 tangent);
};

}  // namespace Orvane
