#pragma once
// The coin burst: a handful of coin pictures that spring out of a point of the screen, hang there
// a moment and fly to a target (the coin counter), one after another. One picture stands for
// valuePerSprite of the amount, at least one and at most maxNumberOfsprites per burst.
//
// Each picture is placed at the start point, drawn behind the pictures already out, and after
// spriteSpawnPerSecond seconds starts its motion: a spread to a random point within spreadRange of
// the canvas width (along spreadCurve), a pause of delayAfterSpread, then the flight to the target
// (along movementCurve). When the last picture has landed OnFinishedAnimation is raised, then the
// burst's callback. Several bursts may run at once.
//
// Pictures are copies of spritesTemplate under spritesHolder, kept in pooledSprites and switched
// off when they land; past poolLimit pictures a landing one is destroyed instead. With poolLimit
// at maxNumberOfsprites a warm pool serves every burst, and bursts and pictures are stepped from
// records that keep their storage, so a burst allocates nothing.
#include <glm/glm.hpp>

#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/motion/AnimationCurve.h"
#include "engine/motion/InlineFunction.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/spine/SingletonBase.h"

namespace Orvane::CoinUI {

class CurrencyUI2DExplosion : public SingletonBase<CurrencyUI2DExplosion> {
  ORVANE_COMPONENT(CurrencyUI2DExplosion)
 public:
  using Callback = engine::InlineFunction<void()>;

  static engine::Signal<CurrencyUI2DExplosion> OnFinishedAnimation;  // after every burst, before its callback

  engine::Ref<engine::RectTransform> spritesMovementTarget;  // where pictures fly; this element if unset
  engine::Ref<engine::RectTransform> spritesHolder;          // parent of the pictures; this element if unset
  engine::TemplateRef spritesTemplate;                       // one coin picture (a RectTransform and an Image)
  float spriteSpawnPerSecond = 0.25f;                        // seconds a placed picture waits before it moves (a delay)
  int valuePerSprite = 10;                                   // amount one picture stands for
  int maxNumberOfsprites = 50;                               // most pictures per burst
  engine::AnimationCurve spreadCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float spreadRange = 0.2f;     // spread half-width, a fraction of the canvas width (both axes)
  float spreadDuration = 0.5f;  // seconds of the spread
  float delayAfterSpread = 0.5f;
  float spreadSpeed = 2.0f;  // time scale of spreadCurve
  engine::AnimationCurve movementCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
  float movementDuration = 0.25f;                          // seconds of the flight
  float movementSpeed = 1.0f;                              // time scale of movementCurve
  int poolLimit = 15;                                      // pictures kept when they land; more are destroyed
  engine::Ref<engine::Canvas> canvas;                      // the enclosing canvas, found when created
  glm::vec2 canvasSizeWorld{0.0f};                         // its size in canvas units, measured at every burst
  std::vector<engine::Ref<engine::Object>> pooledSprites;  // every picture made and not destroyed

  void Reflect(engine::Visitor& v) override;
  std::string Validate() const override;

  // Screen pixels, (0,0) top-left.
  static void PlayAnimationUI(int value, glm::vec2 screenPosition, Callback callback = {});
  // Projected with the main camera; a point behind it bursts from the screen's centre.
  static void PlayAnimationWorld(int value, const glm::vec3& worldPosition, Callback callback = {});

  // Pictures a burst of `value` shows.
  int PicturesFor(int value) const;
  std::size_t RunningBursts() const;
  std::size_t PicturesOut() const;  // pooled pictures switched on

  void Update() override;

 protected:
  bool OnAwake() override;
  void OnDisable() override;

 private:
  enum class Phase { Spread, Pause, Fly };
  struct Flight {
    engine::Ref<engine::RectTransform> picture;
    glm::vec2 origin{0.0f}, spread{0.0f}, from{0.0f}, target{0.0f};
    float elapsed = 0.0f;
    float wait = 0.0f;
    Phase phase = Phase::Spread;
    int burst = -1;  // the burst waiting for this flight to land, or -1
  };
  struct Burst {
    bool running = false;
    glm::vec2 start{0.0f};
    int count = 0;
    int placed = 0;
    float wait = 0.0f;
    long placedFrame = 0;
    glm::vec2 target{0.0f};                      // of the waiting picture
    bool landed = false;                         // its last picture has landed
    engine::Ref<engine::RectTransform> waiting;  // placed, not yet moving
    Callback callback;
  };

  static CurrencyUI2DExplosion* Live();
  void StartBurst(int value, std::optional<glm::vec2> screen, Callback callback);
  engine::RectTransform& Holder();
  glm::vec2 TargetPoint();
  engine::RectTransform* TakePicture();
  void PlaceNext(Burst& burst);
  void StartFlight(Burst& burst, int slot, float dt);
  bool StepFlight(Flight& flight, float dt);  // true when it has landed
  void ReturnPicture(engine::RectTransform* picture);
  void StepBursts(float dt);

  std::vector<Flight> flights_;
  std::vector<Burst> bursts_;
};

}  // namespace Orvane::CoinUI
