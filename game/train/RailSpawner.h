#pragma once
// Builds a zone's rail: divides the zone's rail spline into NumberOfSegments equal segments, makes
// one RailSegment per segment, and keeps the frontier (CurrentSegment), the one segment that can
// be paid for now. The built rail and the shadow rail (the outline still to build) are extrusions
// along the spline covering [0, v] and [v, 1], v being the built fraction; payments grow the built
// rail towards v over animationTime. The frontier is kept under zone ID + "-CurrentSegment".
//
// A saved frontier outside [0, NumberOfSegments] is held to that range: at the segment count the
// rail is complete and nothing is buildable. Without a segment template the spawner still lays out
// the zone's measures and keeps the frontier, with nothing to pay for. A frontier on a segment that is already built
// moves on to the first one that is not, and a segment with nothing left to pay counts as built.
//
// A zone created while the game runs lays its segments out a few a frame (LayOutOverFrames), so no
// frame pays for all of them: the zone's measures, rail positions, frontier and extrusions are set
// at once, the segments appear over the following frames, and the frontier opens (pay area,
// OnSegmentSetAsBuildable) once the last one exists. Until then nothing can be paid for and the
// train stops at the laid-out end (LaidOutSegments).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineExtrusion.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace Orvane {

class RailSegment;
class ZoneView;

class RailSpawner : public engine::Behaviour {
  ORVANE_COMPONENT(RailSpawner)
 public:
  static constexpr const char* kCurrentSegmentSuffix = "-CurrentSegment";

  // (segment index, segment position) when a segment becomes the buildable one.
  static inline engine::Event<int, glm::vec3> OnSegmentSetAsBuildable;

  struct RailPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    void Reflect(engine::Visitor& v) {
      v("position", position);
      v("rotation", rotation);
    }
  };

  float animationTime = 0.5f;  // seconds of rail growth, and of paying one segment
  engine::AnimationCurve sleeperDropCurve;
  float dropHeight = 2.0f;  // units above the rail a new sleeper falls from
  float dropTime = 0.3f;    // seconds of the fall
  std::string buildFXName;  // pooled effect shown where a segment is completed; empty for none
  engine::TemplateRef segmentTemplate;
  engine::Ref<engine::Object> segmentsContainer;                           // made under the spawner's parent when unset
  engine::Ref<engine::Spline> spline;                                      // the zone's Spline when unset
  std::vector<engine::Ref<engine::SplineExtrusion>> builtRailExtrusions;   // cover [0, v]
  std::vector<engine::Ref<engine::SplineExtrusion>> shadowRailExtrusions;  // cover [v, 1]
  std::vector<RailPose> railPositions;                                     // one per segment, at its middle
  std::vector<engine::Ref<RailSegment>> segments;                          // in spline order
  int currentSegment = 0;

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  int CurrentSegment() const { return currentSegment; }
  bool IsLastSegment() const;
  Orvane::ZoneView* Zone() const;
  std::string ZoneID() const;
  int SegmentCount() const { return static_cast<int>(segments.size()); }
  // Where the built rail ends, as a relative position of the spline.
  float BuiltEnd() const { return builtEnd_; }

  // Lays the segments out `perFrame` a frame from Start on instead of all at once in Awake; 0 (the
  // default) lays them out at once. Set before the spawner's object is switched on.
  void LayOutOverFrames(int perFrame) {
    layoutPerFrame_ = std::max(perFrame, 0);
    layingOut_ = layoutPerFrame_ > 0;  // until Awake finds the rail already laid out, or lays it out
  }
  bool IsLaidOut() const { return !layingOut_; }
  // Segments laid out so far: all of them (the zone's NumberOfSegments) once IsLaidOut.
  int LaidOutSegments() const { return layingOut_ ? laidOut_ : RailSegments(); }

  void SetupRailPositions();
  // World position and unit direction of the rail `distance` units from the spline's start (clamped).
  void InterpolateAndGetTangent(float distance, glm::vec3& position, glm::vec3& tangent);
  // v = (currentSegment + partial) / NumberOfSegments; animated growth runs over animationTime.
  void UpdateRailroadExtrusion(bool animate, float partial);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void DestroySegments(std::vector<int>& builtOutOfOrder);
  bool BeginLayout();
  void MakeSegment(int index, const std::vector<int>& builtOutOfOrder);
  void FinishLayout();
  engine::Routine LayOut();
  void OpenRail();
  void ListenToSegment(RailSegment& segment, int index);
  float OpenFrontier();
  void SegmentBuilt(int index);
  void SetRange(float builtEnd, float shadowStart);
  engine::Routine Grow(float from, float to);
  engine::Spline* Path() const;
  // The zone's NumberOfSegments: what the frontier is measured against, segments made or not.
  int RailSegments() const;

  mutable engine::Ref<Orvane::ZoneView> zone_;
  engine::RoutineId growth_{};
  engine::RoutineId layout_{};
  int layoutPerFrame_ = 0;
  bool layingOut_ = false;
  int laidOut_ = 0;                   // segments made by the layout under way
  std::vector<int> builtOutOfOrder_;  // kept across the frames of a layout
  bool started_ = false;
  float builtEnd_ = 0.0f;
  float shadowStart_ = 0.0f;
};

}  // namespace Orvane
