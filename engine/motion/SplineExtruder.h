#pragma once
// Sweeps a 2D profile along part of a BezierSpline into a mesh: rails, pipes, kerbs. Owners keep
// one extruder and rebuild into the same MeshData whenever the spline or the start/end change.
//
// The profile lies in the plane across the path: x to the traveller's right, y up (the spline's
// frame at each ring, with a fixed world up so rails stay level). Each profile point carries its
// own normal in that plane; repeat a point with a second normal for a hard edge. Triangles face
// the side the normals point to, whichever order the profile is listed in.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/motion/BezierSpline.h"
#include "engine/render/MeshData.h"

namespace engine {

struct ProfilePoint {
  glm::vec2 position{0.0f};      // x right, y up, in spline units
  glm::vec2 normal{0.0f, 1.0f};  // unit, in the same plane
  float u = 0.0f;                // texture coordinate across the profile

  void Reflect(Visitor& v) {
    v("position", position);
    v("normal", normal);
    v("u", u);
  }
};

struct ExtrusionProfile {
  std::vector<ProfilePoint> points;
  bool closed = false;  // joins the last point back to the first (a tube)

  void Reflect(Visitor& v) {
    v("points", points);
    v("closed", closed);
  }
};

struct ExtrusionSettings {
  float startRelative = 0.0f;  // part of the spline covered, as relative positions in [0, 1]
  float endRelative = 1.0f;
  float segmentLength = 0.5f;  // longest distance between rings, spline units (> 0)
  float vPerUnit = 1.0f;       // texture v per unit of distance; v counts from the spline's start
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class SplineExtruder {
 public:
  SplineExtruder() = default;
  SplineExtruder(ExtrusionProfile profile, ExtrusionSettings settings);

  const ExtrusionProfile& Profile() const { return profile_; }
  const ExtrusionSettings& Settings() const { return settings_; }
  void SetProfile(ExtrusionProfile profile) { profile_ = std::move(profile); }
  void SetSettings(const ExtrusionSettings& settings) { settings_ = settings; }
  void SetRange(float startRelative, float endRelative);

  // Empty when usable; otherwise what is wrong with the profile or settings.
  std::string Validate() const;

  // Replaces `out` (reusing its storage). An invalid extruder, an unusable spline or an end not
  // after the start gives an empty mesh.
  void Build(const BezierSpline& spline, MeshData& out) const;
  MeshData Build(const BezierSpline& spline) const;

 private:
  void AddRing(const SplineFrame& frame, float v, MeshData& out) const;
  void AddStrips(int rings, MeshData& out) const;

  ExtrusionProfile profile_;
  ExtrusionSettings settings_;
};

}  // namespace engine
