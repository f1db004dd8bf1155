#pragma once
// Lays a pile of objects out in a box-shaped grid under a root: a row centred on x (centre, right,
// left, two right, two left, ... for an odd count per row; half left, half right, ... for an even
// one), rows going along a second axis and full layers along the third, in the chosen fill order.
// It keeps the stacked objects in slot order and the local position of the next free slot, so an
// object can fly there before it is added.
//
// Limits below 1 have no layout (every slot formula divides by them): content with one is refused
// by Validate, and one set in code is used as 1 with a warning.
#include <glm/glm.hpp>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace KobResources::KobUtils {

enum class FillDirection { XZY = 0, XYZ = 1, XYZ_XZY = 2 };

}  // namespace KobResources::KobUtils

namespace engine {
template <>
struct EnumNames<KobResources::KobUtils::FillDirection> {
  static constexpr EnumEntry entries[] = {{"XZY", 0}, {"XYZ", 1}, {"XYZ_XZY", 2}};
};
}  // namespace engine

namespace KobResources::KobUtils {

// Slots along x, along the second axis and along the third axis of one box.
struct StackLimits {
  int x = 1, y = 1, z = 1;
  void Reflect(engine::Visitor& v) {
    v("x", x);
    v("y", y);
    v("z", z);
  }
  friend bool operator==(const StackLimits&, const StackLimits&) = default;
};

class Stack : public engine::Behaviour {
  ORVANE_COMPONENT(Stack)
 public:
  engine::Ref<engine::Object> root;  // parent of the stacked objects; this object when unset
  glm::vec3 objDistance{1.0f};       // slot spacing along x, y and z, world units
  StackLimits limits;
  FillDirection fillDirection = FillDirection::XZY;
  glm::vec3 nextPosition{0.0f};                   // local position of the next free slot
  std::vector<engine::Ref<engine::Object>> objs;  // the stacked objects in slot order

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;
  void Awake() override;

  engine::Object& rootObj();
  int Count() const { return static_cast<int>(objs.size()); }
  // The limits the layout uses: each one below 1 taken as 1 (warned once per stack).
  StackLimits Limits() const;
  glm::vec3 ObjDistance() const { return objDistance; }
  glm::vec3 NextLocalPosition() const { return nextPosition; }
  // The root's world position plus nextPosition, without the root's rotation or scale.
  glm::vec3 NextPosition();

  // Parents newObj to the root (keeping its world position), gives it the root's world rotation
  // and, when snapToPosition, puts it on the next slot; then moves the next slot on.
  void Add(engine::Object& newObj, bool snapToPosition);
  // Detaches the object to the top of the scene and drops it from the list; organize re-lays the
  // rest, findNextPosition recomputes the next slot. Null for an index outside the list.
  engine::Object* RemoveAt(int index, bool organize, bool findNextPosition = true);
  engine::Object* Get(int index) const;
  // Detaches every object, last first, without re-laying; the next slot goes back to slot 0.
  void Clear();
  // Puts every object on the local position of its slot.
  void Organize();
  glm::vec3 GetPositionByIndex(int n) const;

 private:
  mutable bool warnedLimits_ = false;
};

}  // namespace KobResources::KobUtils
