/*
 * Turns slot numbers into local positions in a grid and keeps a list of objects parented to the
 * root on those slots. Adding an object uses the stored next position, then recomputes it from the
 * new count. The spacing, limits and fill direction are read afresh at each computation, so
 * changing one moves no object and leaves the stored position as it was until a later call
 * recomputes it.
 */
#include "game/utils/Stack.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace KobResources::KobUtils {
namespace {

// Slot k of a row of `count`: odd rows grow from a centre slot, even rows from the two half
// steps either side of the centre.
float RowOffset(int k, int count) {
  // For k = 0 to 4, a row of 5 gives 0, 1, -1, 2, -2; for k = 0 to 3, a row of 4 gives -0.5, 0.5,
  // -1.5, 1.5.
  if (count % 2 == 1) {
    if (k == 0) return 0.0f;
    const float magnitude = std::ceil(static_cast<float>(k) / 2.0f);
    return k % 2 == 1 ? magnitude : -magnitude;
  }
  const float magnitude = static_cast<float>(k / 2) + 0.5f;
  return k % 2 == 0 ? -magnitude : magnitude;
}

}  // namespace

void Stack::Reflect(engine::Visitor& v) {
  v("root", root);
  v("objDistance", objDistance);
  v("limits", limits);
  v("fillDirection", fillDirection);
}

std::string Stack::Validate() const {
  if (limits.x < 1 || limits.y < 1 || limits.z < 1)
    return "limits must be 1 or more on every axis (got " + std::to_string(limits.x) + ", " + std::to_string(limits.y) +
           ", " + std::to_string(limits.z) + ")";
  return {};
}

// In an even row slot 0 lies half a step off centre, so the zero default would be wrong.
void Stack::Awake() { nextPosition = GetPositionByIndex(Count()); }

engine::Object& Stack::rootObj() { return root ? *root : GetObject(); }

StackLimits Stack::Limits() const {
  const StackLimits used{std::max(1, limits.x), std::max(1, limits.y), std::max(1, limits.z)};
  if (!(used == limits) && !warnedLimits_) {
    warnedLimits_ = true;
    engine::Log::Warning("[Stack] {} has limits ({}, {}, {}); each below 1 is laid out as 1", GetObject().Name(),
                         limits.x, limits.y, limits.z);
  }
  return used;
}

glm::vec3 Stack::NextPosition() { return rootObj().GetTransform().Position() + nextPosition; }

glm::vec3 Stack::GetPositionByIndex(int n) const {
  const StackLimits l = Limits();
  const int box = l.x * l.y * l.z;
  FillDirection mode = fillDirection;
  // The mixed order goes by how many objects are listed, not by n, so one Organize pass uses a
  // single order throughout.
  if (mode == FillDirection::XYZ_XZY) mode = Count() < box ? FillDirection::XYZ : FillDirection::XZY;
  const float x = objDistance.x * RowOffset(n % l.x, l.x);
  if (mode == FillDirection::XYZ) {
    // With limits (2, 3, 2), slot 7 is (7 % 6) / 2 = 0 steps up y and 7 / 6 = 1 along z.
    const int face = l.x * l.y;
    return {x, objDistance.y * static_cast<float>((n % face) / l.x), objDistance.z * static_cast<float>(n / face)};
  }
  // The same slot 7 is here 7 / 4 = 1 step up y and (7 % 4) / 2 = 1 along z.
  const int layer = l.x * l.z;
  return {x, objDistance.y * static_cast<float>(n / layer), objDistance.z * static_cast<float>((n % layer) / l.x)};
}

void Stack::Add(engine::Object& newObj, bool snapToPosition) {
  engine::Object& parent = rootObj();
  objs.emplace_back(&newObj);
  newObj.SetParent(&parent, true);
  newObj.GetTransform().SetRotation(parent.GetTransform().Rotation());
  // Needs the new parent already set, as the slot is local to it.
  if (snapToPosition) newObj.GetTransform().SetLocalPosition(nextPosition);
  nextPosition = GetPositionByIndex(Count());
}

engine::Object* Stack::RemoveAt(int index, bool organize, bool findNextPosition) {
  engine::Object* removed = Get(index);
  if (index < 0 || index >= Count()) return nullptr;
  // A listed object destroyed elsewhere reads null; its entry is still erased.
  if (removed) removed->SetParent(nullptr, true);
  objs.erase(objs.begin() + index);
  if (organize) Organize();
  if (findNextPosition) nextPosition = GetPositionByIndex(Count());
  return removed;
}

engine::Object* Stack::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return objs[static_cast<std::size_t>(index)].Get();
}

void Stack::Clear() {
  for (int i = Count() - 1; i >= 0; --i)
    if (engine::Object* o = Get(i)) o->SetParent(nullptr, true);
  objs.clear();
  nextPosition = GetPositionByIndex(0);
}

void Stack::Organize() {
  for (int i = 0; i < Count(); ++i)
    if (engine::Object* o = Get(i)) o->GetTransform().SetLocalPosition(GetPositionByIndex(i));
}

}  // namespace KobResources::KobUtils

ORVANE_REGISTER_COMPONENT(KobResources::KobUtils::Stack);
