#pragma once
// A pointer to the next goal, always on: a few times a second it reads the game (GoalSensor) and
// picks the goal from the rules (GoalRules); every frame it stands on the goal (its own object is
// the goal's point, following a goal that moves), points the screen's edge arrow at itself while
// the goal is off the view, and shows the marker over it while it is in view (unless one of the
// tutorial's world arrows already marks it). No goal (riding between stations): neither shows.
//
// Current() is the goal for whoever follows the pointer: the camera framing it, a bot walking
// where it points.
#include <glm/glm.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/flow/GoalRules.h"
#include "game/flow/GoalSensor.h"
#include "game/flow/TutorialPanel.h"

namespace Orvane {

class NextGoal final : public engine::Behaviour {
  ORVANE_COMPONENT(NextGoal)
 public:
  engine::Ref<TutorialPanel> tutorial;  // the tutorial whose steps lead first; none: free play only
  engine::Ref<engine::Object> marker;   // shown over the goal while it is in view (a world label's part)
  float lookSeconds = 0.25f;            // game seconds between picks
  float pickupRadius = 7.0f;            // units around the player within which lying pieces count

  void Reflect(engine::Visitor& v) override {
    v("tutorial", tutorial);
    v("marker", marker);
    v("lookSeconds", lookSeconds);
    v("pickupRadius", pickupRadius);
  }

  // The goal of the running game, its point as of this frame's late update; kind None without one.
  static Goal Current();

  // Picks the goal again now (the next pick follows lookSeconds later).
  void Pick();

  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Point();
  void ShowMarker(bool shown);

  static inline engine::Ref<NextGoal> live_;
  GoalSensor sensor_;
  Goal goal_;
  engine::Ref<engine::Object> follow_;  // the object at the goal, when it has one
  double nextPick_ = 0.0;
};

}  // namespace Orvane
