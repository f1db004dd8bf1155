// A receiver runs its lower, own and higher start lists as the tutorial's steps start, and its
// end list only when its own step ends; it can point the screen indicator at its object.
#include "game/flow/TutorialStepReceiver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "game/flow/ScreenIndicator.h"
#include "game/flow/TutorialPanel.h"

namespace {

using Orvane::TutorialPanel;
using Orvane::TutorialStepReceiver;

// Each list switches on its own marker object, so the test sees which ran.
struct ReceiverWorld {
  engine::EngineWorld world;
  engine::Object* markers = nullptr;
  TutorialStepReceiver* receiver = nullptr;

  ReceiverWorld() {
    world.Scenes().CreateScene("Game");
    markers = world.CreateObject("Markers");
    engine::Object* object = world.CreateObject("Receiver");
    object->SetActive(false);
    receiver = object->AddComponent<TutorialStepReceiver>();
    receiver->step = 3;
    auto bind = [this](engine::SceneEvent& list, const char* name) {
      engine::Object* marker = world.CreateObject(name, markers);
      marker->SetActive(false);
      list.calls.push_back({engine::Ref<engine::Object>(marker), "SetActive"});
    };
    bind(receiver->startLowerStepEvent, "lower");
    bind(receiver->startStepEvent, "start");
    bind(receiver->startHigherStepEvent, "higher");
    bind(receiver->endStepEvent, "end");
    object->SetActive(true);
  }
  // The markers switched on since the last call, then all off again.
  std::vector<std::string> Ran() {
    std::vector<std::string> ran;
    for (std::size_t i = 0; i < markers->ChildCount(); ++i) {
      engine::Object* m = markers->GetChild(i);
      if (m->ActiveSelf()) ran.push_back(m->Name());
      m->SetActive(false);
    }
    return ran;
  }
};

TEST(TutorialStepReceiver, RunsTheListOfTheStartedStepsPlaceAndItsEndListOnlyForItsOwnStep) {
  ReceiverWorld w;
  using Ran = std::vector<std::string>;
  const struct {
    int step;
    Ran onStart;
    Ran onEnd;
  } cases[] = {
      {0, {"lower"}, {}}, {2, {"lower"}, {}}, {3, {"start"}, {"end"}}, {4, {"higher"}, {}}, {8, {"higher"}, {}},
  };
  for (const auto& c : cases) {
    TutorialPanel::OnStartTutorialStep.Raise(c.step);
    EXPECT_EQ(w.Ran(), c.onStart) << c.step;
    TutorialPanel::OnEndTutorialStep.Raise(c.step);
    EXPECT_EQ(w.Ran(), c.onEnd) << c.step;
  }
  w.world.DestroyImmediate(&w.receiver->GetObject());
  TutorialPanel::OnStartTutorialStep.Raise(3);
  EXPECT_TRUE(w.Ran().empty()) << "a destroyed receiver hears nothing";
}

TEST(TutorialStepReceiver, PointsTheScreenIndicatorAtItsObject) {
  ReceiverWorld w;
  engine::Object* indicator = w.world.CreateObject("ScreenIndicator");
  w.world.CreateObject("Arrow", indicator);
  indicator->AddComponent<Orvane::ScreenIndicator>();
  w.receiver->GetTransform().SetPosition({4, 1, 9});
  w.receiver->PositionScreenIndicator();
  EXPECT_TRUE(Orvane::ScreenIndicator::Instance()->mustShow);
  EXPECT_EQ(Orvane::ScreenIndicator::Instance()->currentPosition, glm::vec3(4, 1, 9));
}

}  // namespace
