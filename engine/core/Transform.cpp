/*
 * Stores local position, rotation and scale, and works out world values on demand. Setters write
 * local values, the world-space ones after converting through the parent, and end in MarkDirty,
 * which walks down the subtree, raising versions and telling watches. Reads climb the other way:
 * WorldMatrix asks the parent's matrix and caches the product until the next mark, while Rotation
 * and LossyScale climb afresh at each call. Without a parent, local values are the world values.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/core/Object.h"
#include "engine/core/TransformWatch.h"

namespace engine {

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& r) {
  localRotation_ = glm::normalize(r);
  MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  MarkDirty();
}
void Transform::SetLocal(const glm::vec3& p, const glm::quat& r, const glm::vec3& s) {
  localPosition_ = p;
  localRotation_ = glm::normalize(r);
  localScale_ = s;
  MarkDirty();
}

glm::mat4 Transform::Compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale) {
  const glm::mat4 m = glm::translate(glm::mat4(1.0f), position) * glm::toMat4(rotation);
  return glm::scale(m, scale);
}

// The flag alone decides whether the cached matrix holds, which works because marking an ancestor
// also marks this transform.
const glm::mat4& Transform::WorldMatrix() const {
  if (dirty_) {
    const Object* parent = owner_->Parent();
    world_ = parent ? parent->GetTransform().WorldMatrix() * LocalMatrix() : LocalMatrix();
    dirty_ = false;
  }
  return world_;
}

glm::quat Transform::Rotation() const {
  const Object* parent = owner_->Parent();
  return parent ? parent->GetTransform().Rotation() * localRotation_ : localRotation_;
}

// Multiplies per axis and leaves rotation out: a parent scale of (2,1,1) over a child's (3,1,1)
// gives (6,1,1) even when the child is turned.
glm::vec3 Transform::LossyScale() const {
  const Object* parent = owner_->Parent();
  return parent ? parent->GetTransform().LossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
  const Object* parent = owner_->Parent();
  SetLocalPosition(parent ? parent->GetTransform().InverseTransformPoint(worldPosition) : worldPosition);
}

void Transform::SetRotation(const glm::quat& worldRotation) {
  const Object* parent = owner_->Parent();
  // Takes the parent's turn out first: under a parent yawed 90 degrees, a world yaw of 120 is
  // stored as a local yaw of 30.
  SetLocalRotation(parent ? glm::inverse(parent->GetTransform().Rotation()) * worldRotation : worldRotation);
}

// One write and one pass over the subtree: placing a pooled copy with a deep tree below it would
// otherwise walk that tree twice. The local values are those SetRotation and then SetPosition
// would give, as neither depends on the other.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
  const Object* parent = owner_->Parent();
  if (parent) {
    const Transform& up = parent->GetTransform();
    localRotation_ = glm::normalize(glm::inverse(up.Rotation()) * r);
    localPosition_ = up.InverseTransformPoint(p);
  } else {
    localRotation_ = glm::normalize(r);
    localPosition_ = p;
  }
  MarkDirty();
}

glm::vec3 Transform::EulerAngles() const { return glm::degrees(glm::eulerAngles(Rotation())); }
glm::vec3 Transform::LocalEulerAngles() const { return glm::degrees(glm::eulerAngles(localRotation_)); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(glm::quat(glm::radians(d))); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(glm::quat(glm::radians(d))); }

void Transform::Rotate(const glm::vec3& eulerDegrees) {
  SetLocalRotation(localRotation_ * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& up) {
  const glm::vec3 dir = worldTarget - Position();
  // Within about 1e-6 units of the target there is no usable direction to normalize, so the
  // rotation stays as it was.
  if (glm::dot(dir, dir) < 1e-12f) return;
  SetRotation(glm::quatLookAtLH(glm::normalize(dir), up));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(glm::inverse(WorldMatrix()) * glm::vec4(world, 1));
}

void Transform::MarkDirty() {
  dirty_ = true;
  ++version_;
  if (watch_) watch_->Changed(*this);
  // Descends even into children already dirty, because their versions must rise and their watches
  // must hear of this change too.
  for (std::size_t i = 0; i < owner_->ChildCount(); ++i) owner_->GetChild(i)->GetTransform().MarkDirty();
}

void Transform::NotifyWatch() {
  if (watch_) watch_->Changed(*this);
}

}  // namespace engine
