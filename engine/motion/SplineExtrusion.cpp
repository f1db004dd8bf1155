/*
 * Turns a spline and a profile into a mesh and hands it to the object's renderer when there is
 * one. Rebuild resolves the path, compares a key of the build inputs with the last one used, and
 * on a difference sweeps the profile into mesh_. Validate puts the same settings through the
 * extruder's own checks.
 */
#include "engine/motion/SplineExtrusion.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

std::string SplineExtrusion::Validate() const {
  SplineExtruder extruder(profile, {start, end, segmentLength, vPerUnit, {0, 1, 0}});
  std::string problem = extruder.Validate();
  return problem.empty() ? problem : "extrusion on '" + GetObject().Name() + "': " + problem;
}

SplineExtrusion::Key SplineExtrusion::CurrentKey(const Spline* path) const {
  return {path, path->Revision(), profileRevision_, GetTransform().Version(), start, end, segmentLength, vPerUnit};
}

BezierSpline SplineExtrusion::PathInLocalSpace(const Spline& path) const {
  // World points brought into this object's space, so the renderer can place the mesh with our transform.
  const glm::mat4 toLocal = glm::inverse(GetTransform().WorldMatrix());
  return BezierSpline(path.WorldSpline().TransformedPoints(toLocal), path.Closed());
}

bool SplineExtrusion::Rebuild() {
  const Spline* path = spline ? spline.Get() : GetComponent<Spline>();
  if (!path) return false;
  const Key key = CurrentKey(path);
  // A default key holds a null spline, so the first call that finds a path gets past this test.
  if (key == built_) return false;
  built_ = key;
  const SplineExtruder extruder(profile, {start, end, segmentLength, vPerUnit, {0, 1, 0}});
  // The object's own spline already has its points in this object's space, so the trip to world
  // space and back is skipped.
  if (path == GetComponent<Spline>())
    extruder.Build(path->LocalSpline(), mesh_);
  else
    extruder.Build(PathInLocalSpace(*path), mesh_);
  ++builds_;
  if (auto* renderer = GetComponent<MeshRenderer>()) {
    renderer->SetRuntimeMesh(mesh_);
  } else if (!warned_) {
    warned_ = true;
    Log::Warning("[SplineExtrusion] '{}' has no MeshRenderer to draw its mesh", GetObject().Name());
  }
  return true;
}

ORVANE_REGISTER_COMPONENT(SplineExtrusion);

}  // namespace engine
