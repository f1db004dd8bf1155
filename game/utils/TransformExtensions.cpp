/*
 * Eases an object's position, rotation or scale over game time through one shared coroutine. Each
 * public call wraps its end values in a track and hands it to Ease, which captures the start
 * values once, writes a blend each frame and finishes on the end values. Because the start is
 * captured only once, anything else that writes the same value during the ease is overwritten at
 * the next step.
 */
#include "game/utils/TransformExtensions.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace {

// One eased value of a transform: reads its start, writes a blend, writes the end exactly.
template <class V, V (engine::Transform::*Get)() const, void (engine::Transform::*Set)(const V&)>
struct Track {
  // Stays the first member: Rotation{rotation} and its like fill it by position and leave the
  // start value to Capture.
  V end;
  V from{};
  void Capture(const engine::Transform& t) { from = (t.*Get)(); }
  void Apply(engine::Transform& t, float s) const {
    if constexpr (std::is_same_v<V, glm::quat>)
      (t.*Set)(TransformExtensions::Nlerp(from, end, s));
    else
      (t.*Set)(from + (end - from) * s);
  }
  void Finish(engine::Transform& t) const { (t.*Set)(end); }
};

// Separate from Track because these getters return a reference, which makes their member pointers
// a different type.
template <class V, const V& (engine::Transform::*Get)() const, void (engine::Transform::*Set)(const V&)>
struct LocalTrack {
  V end;
  V from{};
  void Capture(const engine::Transform& t) { from = (t.*Get)(); }
  void Apply(engine::Transform& t, float s) const { (t.*Set)(from + (end - from) * s); }
  void Finish(engine::Transform& t) const { (t.*Set)(end); }
};

using Position = Track<glm::vec3, &engine::Transform::Position, &engine::Transform::SetPosition>;
using Rotation = Track<glm::quat, &engine::Transform::Rotation, &engine::Transform::SetRotation>;
using LocalPosition = LocalTrack<glm::vec3, &engine::Transform::LocalPosition, &engine::Transform::SetLocalPosition>;
using LocalScale = LocalTrack<glm::vec3, &engine::Transform::LocalScale, &engine::Transform::SetLocalScale>;

// Runs two tracks on one clock and one fraction, so both values start and arrive together.
template <class A, class B>
struct Both {
  A a;
  B b;
  void Capture(const engine::Transform& t) { a.Capture(t), b.Capture(t); }
  void Apply(engine::Transform& t, float s) const { a.Apply(t, s), b.Apply(t, s); }
  void Finish(engine::Transform& t) const { a.Finish(t), b.Finish(t); }
};

template <class T>
engine::Routine Ease(TransformExtensions::ObjectRef object, float duration, T track) {
  if (!object) co_return;
  const double start = engine::Time::time();
  track.Capture(object->GetTransform());
  // A duration of 0 or less skips the loop, and with it the division by duration.
  while (engine::Time::time() < start + duration) {
    const float u = static_cast<float>((engine::Time::time() - start) / duration);
    // With a duration of 2, half a second in gives u = 0.25 and a fraction of 0.0625 * 2.5 =
    // 0.15625. The outer clamp keeps rounding from passing 1, since glm::lerp on quaternions
    // asserts a fraction from 0 to 1.
    track.Apply(object->GetTransform(), std::clamp(TransformExtensions::SmoothStep(u), 0.0f, 1.0f));
    co_await engine::NextFrame();
    // The object may have been destroyed while the routine was suspended, so the reference is
    // tested again before each use.
    if (!object) co_return;
  }
  // Frames rarely land on the exact end time, so the last blend usually falls short of the end.
  track.Finish(object->GetTransform());
}

}  // namespace

float TransformExtensions::SmoothStep(float u) {
  u = std::clamp(u, 0.0f, 1.0f);
  return u * u * (3.0f - 2.0f * u);
}

glm::quat TransformExtensions::Nlerp(const glm::quat& from, const glm::quat& to, float s) {
  // Blending shortens the quaternion: halfway between two with dot product 0 its length is about
  // 0.71, hence the normalising.
  return glm::normalize(glm::lerp(from, glm::dot(from, to) < 0.0f ? -to : to, s));
}

engine::Routine TransformExtensions::SmoothRotation(ObjectRef object, glm::quat rotation, float duration) {
  return Ease(object, duration, Rotation{rotation});
}
engine::Routine TransformExtensions::SmoothMovement(ObjectRef object, glm::vec3 position, float duration) {
  return Ease(object, duration, Position{position});
}
engine::Routine TransformExtensions::SmoothMovementAndLocalScale(ObjectRef object, glm::vec3 position,
                                                                 glm::vec3 localScale, float duration) {
  return Ease(object, duration, Both<Position, LocalScale>{Position{position}, LocalScale{localScale}});
}
engine::Routine TransformExtensions::SmoothMovementAndRotation(ObjectRef object, glm::vec3 position, glm::quat rotation,
                                                               float duration) {
  return Ease(object, duration, Both<Position, Rotation>{Position{position}, Rotation{rotation}});
}
engine::Routine TransformExtensions::SmoothLocalScale(ObjectRef object, glm::vec3 localScale, float duration) {
  return Ease(object, duration, LocalScale{localScale});
}
engine::Routine TransformExtensions::SmoothLocalMovement(ObjectRef object, glm::vec3 position, float duration) {
  return Ease(object, duration, LocalPosition{position});
}
