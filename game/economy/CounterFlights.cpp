#include "game/economy/CounterFlights.h"

#include "engine/motion/Tweens.h"
#include "engine/render/Camera.h"
#include "game/economy/CurrencyHUD.h"

namespace Orvane::CoinUI {

std::uint32_t CounterFlights::FreeSlot() {
  for (std::uint32_t i = 0; i < flights_.size(); ++i) {
    if (!flights_[i].busy) return i;
  }
  flights_.emplace_back();
  return static_cast<std::uint32_t>(flights_.size() - 1);
}

bool CounterFlights::Start(CurrencyHUD& hud, engine::Object& piece, float time) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!camera) {
    piece.SetActive(false);
    return false;
  }
  const std::uint32_t slot = FreeSlot();
  Flight& f = flights_[slot];
  engine::Transform& t = piece.GetTransform();
  f.piece = engine::Ref<engine::Object>(&piece);
  f.start = t.Position();
  f.startScale = t.LocalScale();
  // A piece behind the camera or inside its near plane flies at a depth that can be seen.
  f.depth = std::max(camera->WorldToScreenPoint(f.start).z, 2.0f * camera->nearClip);
  f.busy = true;
  ++busy_;
  hud.Hold(kPieceValue);
  f.tween =
      engine::Tweens::Float(hud.GetObject(), 0.0f, 1.0f, time, [this, &hud, slot](float k) { Move(hud, slot, k); })
          .Ease(engine::Ease::InQuad)
          .OnComplete([this, &hud, slot] { Land(hud, slot); });
  return true;
}

void CounterFlights::Move(const CurrencyHUD& hud, std::uint32_t slot, float k) {
  Flight& f = flights_[slot];
  engine::Object* piece = f.piece.Get();
  // Switched off meanwhile (its zone went away, say): it is back in its pool and no longer ours.
  if (piece && !piece->ActiveInHierarchy()) f.piece = {};
  const engine::Camera* camera = engine::Camera::Main();
  if (!f.piece || !camera) return;
  const glm::vec2 screen = hud.TargetScreenPoint();
  const glm::vec3 target = camera->ScreenToWorldPoint({screen.x, screen.y, f.depth});
  engine::Transform& t = piece->GetTransform();
  t.SetPosition(glm::mix(f.start, target, k));
  t.SetLocalScale(f.startScale * glm::mix(1.0f, kEndScale, k));
}

// The unit is counted in even when the piece was let go on the way: the currency has it.
void CounterFlights::Land(CurrencyHUD& hud, std::uint32_t slot) {
  if (engine::Object* piece = flights_[slot].piece.Get()) {
    piece->GetTransform().SetLocalScale(flights_[slot].startScale);
    piece->SetActive(false);
  }
  Release(slot);
  hud.Land(kPieceValue);
}

void CounterFlights::Release(std::uint32_t slot) {
  Flight& f = flights_[slot];
  if (!f.busy) return;
  f = Flight{};
  --busy_;
}

void CounterFlights::LandAll() {
  for (std::uint32_t i = 0; i < flights_.size(); ++i) {
    flights_[i].tween.Kill();
    if (engine::Object* piece = flights_[i].piece.Get()) {
      piece->GetTransform().SetLocalScale(flights_[i].startScale);
      piece->SetActive(false);
    }
    Release(i);
  }
}

}  // namespace Orvane::CoinUI
