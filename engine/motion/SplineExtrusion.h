#pragma once
// Sweeps a profile along part of a Spline and hands the mesh to the MeshRenderer on the same
// object (rails, pipes). The mesh is built in this object's local space, so the spline may live
// on another object. It is rebuilt in LateUpdate whenever the range, the profile, the spline or
// either transform changed since the last build.
//   {"type": "SplineExtrusion", "spline": "Track", "start": 0, "end": 1, "segmentLength": 0.5,
//    "profile": {"closed": false, "points": [{"position": [-0.1, 0], "normal": [-1, 0], "u": 0}, ...]}}
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/motion/Spline.h"
#include "engine/motion/SplineExtruder.h"

namespace engine {

class SplineExtrusion : public Behaviour {
  ORVANE_COMPONENT(SplineExtrusion)
 public:
  Ref<Spline> spline;  // null: the Spline on this object
  ExtrusionProfile profile;
  float start = 0.0f;  // relative positions along the spline, 0..1
  float end = 1.0f;
  float segmentLength = 0.5f;  // longest distance between rings, world units
  float vPerUnit = 1.0f;       // texture v per world unit along the spline

  void Reflect(Visitor& v) override {
    v("spline", spline);
    v("profile", profile);
    v("start", start);
    v("end", end);
    v("segmentLength", segmentLength);
    v("vPerUnit", vPerUnit);
    ++profileRevision_;
  }
  std::string Validate() const override;

  void SetRange(float startRelative, float endRelative) {
    start = startRelative;
    end = endRelative;
  }
  void SetProfile(ExtrusionProfile p) {
    profile = std::move(p);
    ++profileRevision_;
  }
  // Builds now if anything changed; true when a new mesh was handed over.
  bool Rebuild();
  const MeshData& Mesh() const { return mesh_; }
  int BuildCount() const { return builds_; }

  void Awake() override { Rebuild(); }
  void LateUpdate() override { Rebuild(); }

 private:
  struct Key {
    const Spline* spline = nullptr;
    std::uint64_t splineRevision = 0, profileRevision = 0;
    std::uint32_t transformVersion = 0;
    float start = -1.0f, end = -1.0f, segmentLength = 0.0f, vPerUnit = 0.0f;
    bool operator==(const Key&) const = default;
  };
  Key CurrentKey(const Spline* path) const;
  BezierSpline PathInLocalSpace(const Spline& path) const;

  Key built_;
  std::uint64_t profileRevision_ = 0;
  MeshData mesh_;
  int builds_ = 0;
  bool warned_ = false;
};

}  // namespace engine
