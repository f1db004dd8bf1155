#pragma once
// The floating text of a gain: the currency's picture inline, a blank, "+" and the amount, rounded
// halves to even and abbreviated ("<sprite="COIN"> +1.5K"). It pops where the gain happened, rises
// and fades. Gains that arrive while a text of the same picture is still up are added to it and
// pop it again; once it has ended, the next gain starts afresh. Gains of another picture get a
// label of their own, so iron never adds to gold.
//
// Labels are pooled: `holder` is the first, copies of it are made only when every label is busy,
// and a label goes back (switched off) when its animation ends.
#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/motion/TweenHandle.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/spine/SingletonBase.h"

namespace Orvane::CoinUI {

class CurrencyUITextPunch : public SingletonBase<CurrencyUITextPunch> {
  ORVANE_COMPONENT(CurrencyUITextPunch)
 public:
  static constexpr const char* kCoinSprite = "COIN";

  engine::Ref<engine::RectTransform> holder;         // the first label, switched off; moved to where the text shows
  engine::Ref<engine::Text> valueText;               // the holder's text; found below the holder if unset
  std::string spriteTagTemplate = "<sprite=\"#\">";  // "#" becomes the picture's name
  float showTime = 1.0f;                             // seconds of game time from the last pop to the end
  float popTime = 0.25f;                             // seconds: grow from popFrom to popScale and settle at 1
  float popFrom = 0.6f;                              // scale at the start of a pop
  float popScale = 1.3f;                             // scale at the top of a pop
  float fadeTime = 0.3f;               // the last seconds of showTime fade out (needs a CanvasGroup on the label)
  float riseDistance = 120.0f;         // canvas units the text climbs over showTime
  engine::Ref<engine::Canvas> canvas;  // the enclosing canvas, found when created
  double currentValue = 0.0;           // the amount of the latest text; -1 once it ended

  void Reflect(engine::Visitor& v) override {
    SingletonBase::Reflect(v);
    v("holder", holder);
    v("valueText", valueText);
    v("spriteTagTemplate", spriteTagTemplate);
    v("showTime", showTime);
    v("popTime", popTime);
    v("popFrom", popFrom);
    v("popScale", popScale);
    v("fadeTime", fadeTime);
    v("riseDistance", riseDistance);
  }
  std::string Validate() const override;

  // A world position is projected with the main camera first (a point behind it leaves the text
  // where it was); without one the text shows where it last was.
  static void PlayAnimationWorld(double value, std::optional<glm::vec3> worldPosition = std::nullopt);
  static void PlayAnimationWorld(double value, std::string_view currencySpriteName,
                                 std::optional<glm::vec3> worldPosition = std::nullopt);
  // A screen position in pixels, (0,0) top-left.
  static void PlayAnimationUI(int value, glm::vec2 screenPosition);
  static void PlayAnimationUI(int value, std::string_view currencySpriteName, glm::vec2 screenPosition);
  // Ends every text now; their labels go back to the pool.
  static void AnimationEnded();

  // The text a gain shows, before the pop: "<sprite="COIN"> +12".
  std::string PunchText(std::string_view spriteName, double value) const;
  std::size_t LabelCount() const { return labels_.size(); }  // made so far, the holder included
  std::size_t ShowingCount() const;

 protected:
  bool OnAwake() override;
  void OnDestroy() override;

 private:
  struct Label {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::CanvasGroup> group;
    std::string sprite;
    double value = 0.0;
    glm::vec2 place{0.0f};  // anchoredPosition of the latest pop
    engine::TweenHandle life;
  };

  static CurrencyUITextPunch* Live();
  void PlayPunch(double value, std::string_view spriteName, std::optional<glm::vec2> screen);
  void WritePunchText(std::string& out, std::string_view spriteName, double value) const;
  Label* Showing(std::string_view spriteName);
  Label* Free();
  Label* Adopt(engine::RectTransform& rect);
  glm::vec2 PlaceOf(glm::vec2 screen) const;
  void Animate(std::size_t index, float elapsed);
  void End(std::size_t index);

  std::vector<Label> labels_;
};

}  // namespace Orvane::CoinUI
