/*
 * Reveals a hidden wagon the first time it is seen with its condition met: Join subscribes to the
 * detector, BecameVisible starts a delay, then the wagon grows and its interactable area returns
 * last.
 */
#include "game/train/WagonUnlock.h"

#include "game/train/Wagon_Interactable.h"
#include "game/utils/GenericCoroutines.h"

namespace Orvane {
namespace {
using KobResources::KobUtils::GenericCoroutines;
}  // namespace

void WagonUnlock::Join(Wagon_Interactable& wagon, std::function<bool()> mustBecomeActive) {
  detector = wagon.GetObject().GetComponentInChildren<VisibilityDetector>(true);
  if (!wagon.isActive) SetAreaActive(wagon, false);
  VisibilityDetector* d = detector.Get();
  if (!d) return;
  // The condition is evaluated at each sighting, so a wagon refused once can still unlock at a
  // later one.
  wagon.ListenForLife(d->OnBecameVisibleEvent,
                      [this, &wagon, must = std::move(mustBecomeActive)] { BecameVisible(wagon, must()); });
}

void WagonUnlock::BecameVisible(Wagon_Interactable& wagon, bool mustBecomeActive) {
  // pending_ keeps further sightings during the delay, while isActive is still false, from
  // scheduling a second reveal.
  if (!mustBecomeActive || wagon.isActive || pending_) return;
  pending_ = true;
  // The timers hold a Ref because the wagon may be destroyed before they fire.
  engine::Ref<Wagon_Interactable> self = &wagon;
  GenericCoroutines::DoAfterTime(
      kDelay,
      [self] {
        Wagon_Interactable* w = self.Get();
        if (!w) return;
        w->SetActive(true, true);
        // The area comes back once the wagon has a size for it.
        GenericCoroutines::DoAfterTime(
            Wagon::kShowTime,
            [self] {
              if (Wagon_Interactable* shown = self.Get()) SetAreaActive(*shown, true);
            },
            self);
      },
      self);
}

void WagonUnlock::SetAreaActive(Wagon_Interactable& wagon, bool active) {
  if (Interactable* area = wagon.interactable.Get()) area->GetObject().SetActive(active);
}

}  // namespace Orvane
