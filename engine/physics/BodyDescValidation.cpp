/*
 * Turns a body description into either an empty string or one line about the first field that
 * fails. Each helper follows the same convention, so a caller returns the first non-empty result
 * and skips the checks after it. Shapes are tested first, in list order, then placement, layer,
 * motion and material. Nothing is stored or changed, so calls are independent of each other.
 */
#include "engine/physics/BodyDescValidation.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>
#include <utility>

#include "engine/physics/LayerMatrix.h"
#include "engine/physics/ValueChecks.h"

namespace engine {
namespace {

constexpr const char* kAxis[] = {"x", "y", "z"};

std::string CheckFinite(std::string_view name, glm::vec3 v) {
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(v[i])) return fmt::format("{}.{} must be a finite number (got {})", name, kAxis[i], v[i]);
  }
  return {};
}

constexpr const char* kSizeNames[] = {"size.x", "size.y", "size.z"};

// Bodies are made by the thousand when a terrain loads: a shape's checks use fixed field names, and
// only a failing one is given the shape's place in the list.
std::string InShape(int index, std::string error) {
  // An empty result passes through without a prefix, so callers can wrap a check directly and
  // success still reads as success.
  return error.empty() ? error : fmt::format("shapes[{}].{}", index, error);
}

// Only the sizes the kind uses are tested: a sphere with a zero height passes.
std::string CheckShape(const ShapeDesc& s, int index) {
  if (auto e = CheckFinite("center", s.center); !e.empty()) return InShape(index, std::move(e));
  switch (s.kind) {
    case ShapeKind::Box:
      for (int i = 0; i < 3; ++i) {
        if (auto e = CheckPositive(kSizeNames[i], s.size[i]); !e.empty()) return InShape(index, std::move(e));
      }
      return {};
    case ShapeKind::Sphere:
      return InShape(index, CheckPositive("radius", s.radius));
    case ShapeKind::Capsule:
      if (auto e = CheckPositive("radius", s.radius); !e.empty()) return InShape(index, std::move(e));
      return InShape(index, CheckPositive("height", s.height));
  }
  // Reached only when kind holds a value outside the enum, such as a cast integer.
  return fmt::format("shapes[{}].kind is not a known shape kind ({})", index, static_cast<int>(s.kind));
}

std::string CheckRotation(const glm::quat& q) {
  // One sum of squares covers all four components, since a NaN or infinity in one makes it
  // non-finite. Unit length isn't required: (2, 0, 0, 0) gives 4 and passes.
  const float len2 = glm::dot(q, q);
  if (!std::isfinite(len2) || len2 < 1e-12f) return "rotation must be a finite, non-zero quaternion";
  return {};
}

std::string CheckMotion(const BodyDesc& d) {
  // Mass matters only here; a static or kinematic body with mass 0 is accepted.
  if (d.motion == Motion::Dynamic) return CheckPositive("mass of a dynamic body", d.mass);
  if (d.motion == Motion::Static || d.motion == Motion::Kinematic) return {};
  return fmt::format("motion is not a known kind ({})", static_cast<int>(d.motion));
}

std::string CheckMaterial(const BodyDesc& d) {
  if (auto e = CheckNonNegative("linearDamping", d.linearDamping); !e.empty()) return e;
  if (auto e = CheckNonNegative("angularDamping", d.angularDamping); !e.empty()) return e;
  if (auto e = CheckNonNegative("friction", d.friction); !e.empty()) return e;
  return CheckNonNegative("restitution", d.restitution);
}

}  // namespace

std::string ValidateScale(glm::vec3 scale) {
  // Must precede the zero test, because NaN == 0 is false and would slip through it. Negative axes
  // pass both.
  if (auto e = CheckFinite("scale", scale); !e.empty()) return e;
  for (int i = 0; i < 3; ++i) {
    if (scale[i] == 0.0f) return fmt::format("scale.{} must not be 0", kAxis[i]);
  }
  return {};
}

std::string ValidateBodyDesc(const BodyDesc& desc) {
  if (desc.shapes.empty()) return "a body needs at least one shape";
  for (int i = 0; i < static_cast<int>(desc.shapes.size()); ++i) {
    if (auto e = CheckShape(desc.shapes[i], i); !e.empty()) return e;
  }
  if (auto e = CheckFinite("position", desc.position); !e.empty()) return e;
  if (auto e = CheckRotation(desc.rotation); !e.empty()) return e;
  if (auto e = ValidateScale(desc.scale); !e.empty()) return e;
  if (!LayerMatrix::IsLayer(desc.layer)) return fmt::format("layer must be 0..31 (got {})", desc.layer);
  if (auto e = CheckMotion(desc); !e.empty()) return e;
  return CheckMaterial(desc);
}

}  // namespace engine
