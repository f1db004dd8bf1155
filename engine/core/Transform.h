#pragma once
// Position, rotation and scale of an object relative to its parent. World values are derived
// from the parent chain and cached; a change marks the object and its descendants dirty.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace engine {

class Object;
class TransformWatch;

class Transform {
 public:
  explicit Transform(Object& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  const glm::vec3& LocalPosition() const { return localPosition_; }
  const glm::quat& LocalRotation() const { return localRotation_; }
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const glm::vec3& p);
  void SetLocalRotation(const glm::quat& r);
  void SetLocalScale(const glm::vec3& s);
  void SetLocal(const glm::vec3& p, const glm::quat& r, const glm::vec3& s);

  glm::vec3 Position() const { return glm::vec3(WorldMatrix()[3]); }
  glm::quat Rotation() const;
  glm::vec3 LossyScale() const;
  void SetPosition(const glm::vec3& worldPosition);
  void SetRotation(const glm::quat& worldRotation);
  void SetPositionAndRotation(const glm::vec3& p, const glm::quat& r);

  // Euler angles in degrees (x pitch, y yaw, z roll), as designers write them.
  glm::vec3 EulerAngles() const;
  glm::vec3 LocalEulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  void SetLocalEulerAngles(const glm::vec3& degrees);

  glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }

  void Translate(const glm::vec3& worldDelta) { SetPosition(Position() + worldDelta); }
  void Rotate(const glm::vec3& eulerDegrees);  // in local space
  void LookAt(const glm::vec3& worldTarget, const glm::vec3& up = {0, 1, 0});

  glm::vec3 TransformPoint(const glm::vec3& local) const { return glm::vec3(WorldMatrix() * glm::vec4(local, 1)); }
  glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 TransformDirection(const glm::vec3& local) const { return Rotation() * local; }
  glm::vec3 InverseTransformDirection(const glm::vec3& world) const { return glm::inverse(Rotation()) * world; }

  const glm::mat4& WorldMatrix() const;
  glm::mat4 LocalMatrix() const { return Compose(localPosition_, localRotation_, localScale_); }
  // The matrix of a placement under its parent: translation, then rotation, then scale. What
  // LocalMatrix gives, for code that places things without an object of their own.
  static glm::mat4 Compose(const glm::vec3& position, const glm::quat& rotation, const glm::vec3& scale);

  // Bumped whenever this transform or an ancestor changes; systems that mirror transforms
  // (physics, rendering) compare it to skip unchanged objects.
  std::uint32_t Version() const { return version_; }

  Object& GetObject() const { return *owner_; }
  // The id its watch knows it by (see TransformWatch); 0 while unwatched.
  std::uint32_t WatchId() const { return watchId_; }

 private:
  friend class Object;
  friend class TransformWatch;
  void MarkDirty();
  // Tells the watch of a change that moves nothing (the object's layer).
  void NotifyWatch();

  Object* owner_;
  TransformWatch* watch_ = nullptr;
  mutable bool dirty_ = true;  // beside the owner and the watch: MarkDirty's walk reads nothing else
  std::uint32_t version_ = 1;
  std::uint32_t watchId_ = 0;
  std::uint32_t watchRound_ = 0;  // the watch's round this transform was last listed in
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
};

}  // namespace engine
