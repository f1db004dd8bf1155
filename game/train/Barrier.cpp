/*
 * Keeps no open or closed flag of its own: the blocker's active switch is the state, which Open
 * and Close test before flipping it and firing the matching trigger.
 */
#include "game/train/Barrier.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Object.h"

namespace Orvane {

void Barrier::Awake() {
  if (!animator) animator = GetObject().GetComponentInChildren<engine::Animator>(true);
}

bool Barrier::IsOpen() const {
  const engine::Object* blocker = blockerObj.Get();
  // A barrier whose blocker is unset or destroyed reads as open.
  return !blocker || !blocker->ActiveSelf();
}

void Barrier::Open() {
  engine::Object* blocker = blockerObj.Get();
  if (!blocker || !blocker->ActiveSelf()) return;
  blocker->SetActive(false);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("open");
}

void Barrier::Close() {
  engine::Object* blocker = blockerObj.Get();
  if (!blocker || blocker->ActiveSelf()) return;
  blocker->SetActive(true);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("close");
}

ORVANE_REGISTER_COMPONENT(Barrier);

}  // namespace Orvane
