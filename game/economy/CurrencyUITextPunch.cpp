/*
 * Shows gains as floating texts, with gains of one picture gathered in one label while it is up.
 * The static calls turn a position into a screen point for PlayPunch, which picks a label, adds
 * the amount, rewrites the text and restarts the label's tween. That tween feeds the elapsed
 * seconds to Animate and calls End when it completes. A label is busy exactly while its tween is
 * active; there is no separate flag.
 */
#include "game/economy/CurrencyUITextPunch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/motion/Tweens.h"
#include "engine/render/Camera.h"
#include "game/economy/CurrencyHUD.h"

namespace Orvane::CoinUI {
namespace {

// The screen point of a world position, or none when the camera cannot see that side of it.
std::optional<glm::vec2> ScreenOf(std::optional<glm::vec3> world) {
  const engine::Camera* camera = engine::Camera::Main();
  if (!world || !camera) return std::nullopt;
  const glm::vec3 screen = camera->WorldToScreenPoint(*world);
  // Written as a negation so that a NaN depth is turned away as well.
  if (!(screen.z > 0.0f)) return std::nullopt;
  return glm::vec2(screen);
}

}  // namespace

std::string CurrencyUITextPunch::Validate() const {
  // Animate divides by showTime, so it must not be 0. popTime and fadeTime may be 0, because their
  // divisions are skipped then.
  if (!(showTime > 0.0f)) return "showTime must be above 0 seconds";
  if (popTime < 0.0f || fadeTime < 0.0f) return "popTime and fadeTime must not be negative";
  if (spriteTagTemplate.find('#') == std::string::npos) return "spriteTagTemplate needs a '#' for the picture's name";
  return {};
}

bool CurrencyUITextPunch::OnAwake() {
  if (!SingletonBase::OnAwake()) return false;
  canvas = engine::Ref<engine::Canvas>(GetObject().GetComponentInParent<engine::Canvas>());
  if (!holder) {
    engine::Log::Error("[CurrencyUITextPunch] {} has no holder: gains will show no text", GetObject().Name());
    return true;
  }
  // The holder is adopted first and so becomes labels_.front(). A valueText that has been set
  // replaces the text Adopt found.
  Adopt(*holder);
  if (valueText) labels_.front().text = valueText;
  holder->GetObject().SetActive(false);
  return true;
}

void CurrencyUITextPunch::OnDestroy() {
  // The tweens' callbacks capture this, so they must not outlive the component.
  for (Label& label : labels_) label.life.Kill();
}

CurrencyUITextPunch* CurrencyUITextPunch::Live() {
  CurrencyUITextPunch* live = Instance();
  static bool warned = false;
  if (!live && !warned) {
    warned = true;
    engine::Log::Warning("[CurrencyUITextPunch] No text punch is loaded; gains show no text");
  }
  return live;
}

void CurrencyUITextPunch::PlayAnimationWorld(double value, std::optional<glm::vec3> worldPosition) {
  PlayAnimationWorld(value, kCoinSprite, worldPosition);
}

void CurrencyUITextPunch::PlayAnimationWorld(double value, std::string_view currencySpriteName,
                                             std::optional<glm::vec3> worldPosition) {
  if (CurrencyUITextPunch* live = Live()) live->PlayPunch(value, currencySpriteName, ScreenOf(worldPosition));
}

void CurrencyUITextPunch::PlayAnimationUI(int value, glm::vec2 screenPosition) {
  PlayAnimationUI(value, kCoinSprite, screenPosition);
}

void CurrencyUITextPunch::PlayAnimationUI(int value, std::string_view currencySpriteName, glm::vec2 screenPosition) {
  if (CurrencyUITextPunch* live = Live()) live->PlayPunch(value, currencySpriteName, screenPosition);
}

void CurrencyUITextPunch::AnimationEnded() {
  // Uses Instance rather than Live, so ending texts when none is loaded logs no warning.
  CurrencyUITextPunch* live = Instance();
  if (!live) return;
  for (std::size_t i = 0; i < live->labels_.size(); ++i) {
    live->labels_[i].life.Kill();
    live->End(i);
  }
}

std::string CurrencyUITextPunch::PunchText(std::string_view spriteName, double value) const {
  std::string text;
  WritePunchText(text, spriteName, value);
  return text;
}

// Written into the label's own string, whose capacity stays, so a punch allocates nothing.
void CurrencyUITextPunch::WritePunchText(std::string& out, std::string_view spriteName, double value) const {
  out.clear();
  // Each '#' is replaced, not just the first.
  for (char c : spriteTagTemplate) {
    if (c == '#') {
      out += spriteName;
    } else {
      out += c;
    }
  }
  out += " +";
  out += CurrencyHUD::AmountText(value);
}

std::size_t CurrencyUITextPunch::ShowingCount() const {
  return static_cast<std::size_t>(
      std::count_if(labels_.begin(), labels_.end(), [](const Label& l) { return l.life.IsActive(); }));
}

CurrencyUITextPunch::Label* CurrencyUITextPunch::Showing(std::string_view spriteName) {
  for (Label& label : labels_) {
    // An ended label keeps its picture's name, so the name alone does not show that it is up.
    if (label.life.IsActive() && label.sprite == spriteName) return &label;
  }
  return nullptr;
}

CurrencyUITextPunch::Label* CurrencyUITextPunch::Free() {
  for (Label& label : labels_) {
    if (label.rect && !label.life.IsActive()) return &label;
  }
  if (!holder) return nullptr;
  engine::Object& source = holder->GetObject();
  engine::Object* copy = engine::World::Current().Instantiate(source, source.Parent());
  auto* rect = copy ? copy->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? Adopt(*rect) : nullptr;
}

CurrencyUITextPunch::Label* CurrencyUITextPunch::Adopt(engine::RectTransform& rect) {
  // Growing the vector may move the labels, so a Label pointer holds only until the next Adopt.
  // Longer-lived users keep an index.
  Label& label = labels_.emplace_back();
  label.rect = engine::Ref<engine::RectTransform>(&rect);
  label.text = engine::Ref<engine::Text>(rect.GetObject().GetComponentInChildren<engine::Text>(true));
  label.group = engine::Ref<engine::CanvasGroup>(rect.GetComponent<engine::CanvasGroup>());
  label.place = rect.anchoredPosition;
  // Places are measured from the parent's top-left corner.
  rect.anchorMin = rect.anchorMax = glm::vec2(0.0f);
  return &label;
}

// The anchoredPosition that puts a label's pivot on a screen point.
glm::vec2 CurrencyUITextPunch::PlaceOf(glm::vec2 screen) const {
  const engine::Object* parent = holder ? holder->GetObject().Parent() : nullptr;
  const auto* rect = parent ? parent->GetComponent<engine::RectTransform>() : nullptr;
  // Subtracting the rectangle's minimum measures from the top-left corner, as the anchors do: with
  // a minimum of (-960, -540), the local point (0, 0) becomes (960, 540). Without a layout the
  // canvas converts the point, and without a canvas the pixels are used as they are.
  if (rect && rect->HasLayout()) return rect->ScreenToRect(screen) - rect->Rect().min;
  return canvas ? canvas->ScreenToCanvas(screen) : screen;
}

void CurrencyUITextPunch::PlayPunch(double value, std::string_view spriteName, std::optional<glm::vec2> screen) {
  Label* label = Showing(spriteName);
  if (!label) {
    label = Free();
    if (!label || !label->text) return;
    label->sprite = spriteName;
    label->value = 0.0;
  }
  // A gain of 15 on a label showing 20 gives 35. A total of 0 or less is replaced rather than
  // added to.
  label->value = label->value > 0.0 ? label->value + value : value;
  currentValue = label->value;
  if (screen) label->place = PlaceOf(*screen);
  WritePunchText(label->text->text, spriteName, label->value);
  // The old tween has to go before the new one starts, or its completion would end the label in
  // the middle of the new pop.
  label->life.Kill();
  label->rect->GetObject().SetActive(true);
  // The tween keeps the index because labels_ may grow while it runs.
  const std::size_t index = static_cast<std::size_t>(label - labels_.data());
  // Applied at once, so the label does not appear with the scale and alpha its last run left
  // behind.
  Animate(index, 0.0f);
  // Running linearly from 0 to showTime over showTime seconds makes the tweened value the elapsed
  // time itself.
  label->life = engine::Tweens::Float(label->rect->GetObject(), 0.0f, showTime, showTime,
                                      [this, index](float elapsed) { Animate(index, elapsed); })
                    .Ease(engine::Ease::Linear)
                    .OnComplete([this, index] { End(index); });
}

void CurrencyUITextPunch::Animate(std::size_t index, float elapsed) {
  Label& label = labels_[index];
  if (!label.rect) return;
  float scale = 1.0f;
  // With the defaults the scale is 0.95 at 0.0625 seconds, peaks at 1.3 at 0.125 and is back to
  // 1.15 at 0.1875.
  if (elapsed < popTime) {
    const float p = elapsed / popTime;
    scale = p < 0.5f ? std::lerp(popFrom, popScale, 2.0f * p) : std::lerp(popScale, 1.0f, 2.0f * p - 1.0f);
  }
  label.rect->GetTransform().SetLocalScale({scale, scale, 1.0f});
  // y points down, so climbing subtracts: halfway through showTime a riseDistance of 120 has
  // lifted the text by 60.
  label.rect->anchoredPosition = label.place - glm::vec2(0.0f, riseDistance * elapsed / showTime);
  // With showTime 1 and fadeTime 0.3 the alpha stays 1 until 0.7 seconds and is 0.5 at 0.85.
  if (label.group)
    label.group->alpha = fadeTime > 0.0f ? std::clamp((showTime - elapsed) / fadeTime, 0.0f, 1.0f) : 1.0f;
}

void CurrencyUITextPunch::End(std::size_t index) {
  Label& label = labels_[index];
  label.value = -1.0;
  // currentValue is shared by all labels, so it is reset only when no label's tween is active any
  // more.
  if (ShowingCount() == 0) currentValue = -1.0;
  if (!label.rect) return;
  label.rect->GetTransform().SetLocalScale(glm::vec3(1.0f));
  label.rect->GetObject().SetActive(false);
}

}  // namespace Orvane::CoinUI

ORVANE_REGISTER_COMPONENT(Orvane::CoinUI::CurrencyUITextPunch);
