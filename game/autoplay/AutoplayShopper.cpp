/*
 * Turns what the upgrade screen shows into queued touch and key events, one decision per call of
 * Step. Step first finishes a tap in progress, then finds the screen, and then taps a button,
 * waits for layout, or presses the opener key. The screen and its opener are looked up together
 * and kept between frames, as are the finger and who opened the screen. Stored levels and coins
 * decide whether opening is worthwhile, while the buttons themselves decide what gets tapped.
 */
#include "game/autoplay/AutoplayShopper.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/UpgradeScreen.h"
#include "game/economy/UpgradeScreenKey.h"

namespace Orvane {
namespace {

constexpr double kLookupSeconds = 1.0;  // how often a missing screen is looked for again

engine::InputSystem* Input() {
  return engine::World::HasCurrent() ? engine::World::Current().FindSubsystem<engine::InputSystem>() : nullptr;
}

// The screen component can stay active while its panel is hidden, so visibility is read from the
// direct children; a screen without children counts as hidden.
bool Showing(const UpgradeScreen& screen) {
  const engine::Object& o = screen.GetObject();
  for (std::size_t i = 0; i < o.ChildCount(); ++i)
    if (o.GetChild(i)->ActiveInHierarchy()) return true;
  return false;
}

}  // namespace

bool AutoplayShopper::Step(bool handsFree, bool mayOpenByKey) {
  engine::InputSystem* input = Input();
  if (!input) return false;
  // The lift comes before any look at the screen, so the finger is released even if the purchase
  // disabled the button or the screen went away.
  if (fingerDown_) {
    input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchEnded, kFinger, tapAt_));
    fingerDown_ = false;
    return true;
  }
  UpgradeScreen* screen = Screen();
  if (!screen) return false;
  if (Showing(*screen)) {
    bool notLaidOut = false;
    if (const engine::Button* button = AffordableButton(*screen, notLaidOut)) {
      if (handsFree) Tap(*button);
      return true;
    }
    // Waiting counts as busy; falling through here would close the screen before its affordable
    // button could be tapped.
    if (notLaidOut) return true;
    if (openedByKey_) {
      PressOpener();
      openedByKey_ = false;
    }
    return false;
  }
  if (mayOpenByKey && opener_ && AnyLevelAffordable(*screen)) {
    // Claims the frame without pressing, so the other finger can lift first and the key goes out
    // on a later call.
    if (!handsFree) return true;
    PressOpener();
    openedByKey_ = true;
    return true;
  }
  return false;
}

UpgradeScreen* AutoplayShopper::Screen() {
  // A missing or disabled screen costs at most one search per interval: after a failed search at
  // 10.0 s, calls return null until 11.0 s.
  if (UpgradeScreen* kept = screen_.Get(); kept && kept->IsActiveAndEnabled()) return kept;
  const double now = engine::Time::unscaledTime();
  if (now < nextLookup_) return nullptr;
  nextLookup_ = now + kLookupSeconds;
  const engine::World& world = engine::World::Current();
  screen_ = world.FindObjectOfType<UpgradeScreen>();
  opener_ = world.FindObjectOfType<UpgradeScreenKey>();
  return screen_.Get();
}

const engine::Button* AutoplayShopper::AffordableButton(const UpgradeScreen& screen, bool& notLaidOut) const {
  notLaidOut = false;
  for (const engine::Ref<UpgradeUIElement>& view : screen.views) {
    const UpgradeUIElement* element = view.Get();
    const engine::Button* button = element ? element->BuyButton.Get() : nullptr;
    if (!button || !button->GetObject().ActiveInHierarchy() || !button->IsInteractable()) continue;
    // A screen shown this frame is laid out at the end of it: tap from the next frame on.
    const auto* rect = button->GetComponent<engine::RectTransform>();
    if (rect && rect->HasLayout() && rect->Size().x > 0.0f) return button;
    notLaidOut = true;
  }
  return nullptr;
}

bool AutoplayShopper::Affordable() const {
  const UpgradeScreen* screen = screen_.Get();
  return screen && AnyLevelAffordable(*screen);
}

// What a player who has seen the screen knows: the next level's price against the coins shown.
bool AutoplayShopper::AnyLevelAffordable(const UpgradeScreen& screen) const {
  const double coins = CurrencyManager::Currency();
  for (const engine::AssetRef<UpgradeTable>& ref : screen.upgrades) {
    const UpgradeTable* table = ref.Get();
    if (!table) continue;
    const int level = table->NearestLevel(engine::Store().GetInt(UpgradeScreen::SaveKey(*table), 0));
    // The last level has no successor: with 5 levels and level 4 stored, 5 < 5 fails and Price is
    // not asked. A price equal to the coins is affordable.
    if (level + 1 < table->LevelCount() && table->Price(level + 1) <= coins) return true;
  }
  return false;
}

void AutoplayShopper::Tap(const engine::Button& button) {
  const auto* rect = button.GetComponent<engine::RectTransform>();
  engine::InputSystem* input = Input();
  if (!rect || !input) return;
  const engine::Rect2D bounds = rect->ScreenBounds();
  tapAt_ = (bounds.min + bounds.max) * 0.5f;
  input->Queue(engine::InputEvent::Finger(engine::InputEventKind::TouchBegan, kFinger, tapAt_));
  fingerDown_ = true;
  ++taps_;
}

void AutoplayShopper::PressOpener() {
  const UpgradeScreenKey* opener = opener_.Get();
  engine::InputSystem* input = Input();
  if (!opener || !input) return;
  if (const auto key = engine::KeyFromName(opener->key)) {
    // Both events are queued at once, so the key is never left held; Step uses the same press to
    // open and to close.
    input->Queue(engine::InputEvent::Key(engine::InputEventKind::KeyDown, *key));
    input->Queue(engine::InputEvent::Key(engine::InputEventKind::KeyUp, *key));
  }
}

}  // namespace Orvane
