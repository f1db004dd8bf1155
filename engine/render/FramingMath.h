#pragma once
// Framing a subject and a focus point with a camera of fixed orientation: how far to move the
// look point from the subject towards the focus, and how far back along the view to stand, so
// that both project inside an area of the view (the part no overlay covers). Pure maths behind
// CameraFocus.
//
// The camera looks along rotation * +z (+x right, +y up) and stands `distance` behind its look
// point. The look point moves along the flat way from the subject to the focus: by `shift` of
// that way, 0 at the subject's side, 1 a whole way on. The subject is framed from its position
// up to subjectHeight above it (a standing figure). Units are world units.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct FramingLens {
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;  // vertical, degrees
  float aspect = 1.0f;        // width / height
  // The part of the view framed points must land in, viewport units (0..1, y up).
  glm::vec2 areaMin{0.05f, 0.05f}, areaMax{0.95f, 0.95f};
  float nearDepth = 1.0f;  // a framed point stands at least this far in front of the camera
};

struct Framing {
  float shift = 0.0f;     // share of the flat way from subject to focus the look point moves
  float distance = 0.0f;  // from the camera to the look point, along the view
  bool fits = true;       // false: too far apart; the subject alone is in, the view led towards the focus
};

struct FramingPair {
  glm::vec3 subject{0.0f};
  float subjectHeight = 0.0f;
  glm::vec3 focus{0.0f};
};

class FramingMath {
 public:
  // A range of shifts; empty when lo > hi.
  struct Span {
    float lo, hi;
    bool Empty() const { return lo > hi; }
  };

  // The flat way from `subject` to `focus` (no height), which the look point moves along.
  static glm::vec3 Way(glm::vec3 subject, glm::vec3 focus);

  // The shifts t for which `point` lies inside the area of a camera `distance` behind
  // look + t * way.
  static Span ShiftsKeeping(const FramingLens& lens, glm::vec3 look, glm::vec3 way, float distance, glm::vec3 point);

  // The nearest distance from minDistance up to maxDistance at which the subject and the focus
  // both fit, with the shift there closest to preferredShift. When even maxDistance is too near,
  // the view stands at maxDistance and leads as far towards the focus as keeps the subject in.
  static Framing FrameTwo(const FramingLens& lens, glm::vec3 look, const FramingPair& pair, float preferredShift,
                          float minDistance, float maxDistance);
};

}  // namespace engine
