#pragma once
// The first-run tutorial: eight steps (0 to 7) that lead a new player through the core loop:
// move, mine, build rail up to the first station, board the train, ride to a station, hit a "Block02" block, sell gold,
// buy a hammer upgrade. Each step shows its hint objects, waits for one game event and hands on
// to the next; the step in progress is stored under "TutorialStep", so a restart resumes there,
// and a value above 7 means the tutorial is over: nothing is shown or listened to any more.
//
// The first hint carries a skip button: skipping ends the step in progress and stores 8, the
// same as finishing. Hints never take presses (their images are no raycast targets), so the
// joystick and the screens below them keep working while they show.
//
// Handlers are not guarded by step beyond their own subscriptions: the rail handler, subscribed
// at creation for steps 0 to 2, advances from whatever step is current when a segment beyond
// lastSegmentIndexForTutorial becomes buildable. The rail step also ends as soon as a ride would
// stop at the zone's next station (its train sensor lies before the train's stopping point), so
// the ride the next steps ask for always ends at a station.
//
// Boarding and the ride are done once the zone's stations have all been reached: a player who
// rode there before the tutorial asked (or a restart after it) is not sent to a station behind.
// A step already done ends as it starts, or in the first frame that can tell (after a restart the
// zone and its stations come up after the panel). A frontier heard before step 2 only moves the
// hidden rail arrow: the indicator points where the current step asks, nowhere else.
//
// The last step asks for a hammer upgrade. One bought before it starts counts too: the panel
// hears hammer levels from its creation (a purchase during steps 5 and 6, or the stored level the
// upgrade screen announces at the start of a run, whichever starts first), and the last step
// ends as soon as it starts when a level above 0 was heard.
//
// A step that cannot be done yet waits (TutorialWait): the rail step with less iron than the
// frontier still owes, the sale with no gold, the upgrade with too few coins. Meanwhile its hint
// and world arrow stay hidden and the wait hint says what is missing ("Mine 2 more iron"); the
// step's events, its stored value and how it ends are the same. While the upgrade screen is open
// the hints move by coveredShift, out from under its panel.
#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/TutorialWait.h"
#include "game/spine/ScreenUI.h"
#include "game/train/TrainStation.h"

namespace Orvane {

class MiningBlock;
class UpgradeTable;

class TutorialPanel final : public ScreenUI {
  ORVANE_COMPONENT(TutorialPanel)
 public:
  static inline engine::Event<int> OnStartTutorialStep;
  static inline engine::Event<int> OnEndTutorialStep;
  static constexpr const char* kStepKey = "TutorialStep";
  static constexpr int kLastStep = TutorialStep::Last;  // a stored step above it: the tutorial is over
  static constexpr const char* kTutorialBlock = "Block02";

  // Hint objects, each shown and hidden as a whole, with the step that shows them.
  using Hint = engine::Ref<engine::Object>;
  Hint swipeToMoveObj;                  // 0
  Hint getTheOresObj, getTheOresArrow;  // 1
  // 2: the highest segment index still in the tutorial. The content sets it so that the rail built
  // by then reaches the first station: the ride the next steps ask for ends there.
  int lastSegmentIndexForTutorial = 4;
  Hint buildRailsObj, buildRailsArrow;             // 2
  Hint enterTrainObj, trainArrow;                  // 3
  Hint getToStationObj, stationArrow;              // 4
  Hint hitBlockObj;                                // 5
  Hint upgradeHammerObj;                           // 7
  Hint sellRubysObj;                               // 6
  engine::Ref<engine::Button> skipButton;          // on the first hint
  glm::vec3 stationArrowOffset{0.0f, 0.0f, 0.0f};  // from the station the arrow is moved to, units

  // What the wait hint says for each currency; "{0}" stands for the amount missing.
  struct WaitText {
    std::string title, detail;
    void Reflect(engine::Visitor& v) {
      v("title", title);
      v("detail", detail);
    }
  };
  Hint waitHintObj;  // shown instead of a step's hint while the step waits
  engine::Ref<engine::Text> waitTitle, waitDetail;
  WaitText ironWait, goldWait, coinsWait;
  glm::vec2 coveredShift{0.0f, 0.0f};  // canvas units the hints move while the upgrade screen is open

  int currentStep = 0;

  void Reflect(engine::Visitor& v) override;

  bool IsOver() const { return currentStep > kLastStep; }
  // What the current step still lacks; none when it can be done (or the tutorial is over).
  const std::optional<TutorialWait::Need>& Waiting() const { return need_; }
  // The world arrow the current step shows now, if any.
  engine::Object* ShownArrow() const;
  void StartTutorialStep(int step);
  void EndTutorialStep(int step);
  // Ends the current step and starts the next, after `delay` seconds of game time (the new step
  // is stored at once, so a run that ends during the wait resumes there). Nothing once over.
  void Next(float delay);
  // Ends the tutorial for good from whatever step is current.
  void Skip();

  void JoystickPointerDown();
  void MinerStartedMining();
  void SegmentSetAsBuildable(int index, glm::vec3 position);
  void EnterTrain(bool entering);
  void TrainArrivedAtStation(TrainStation& station, const TrainStation::Passengers& passengers);
  void BlockHit(MiningBlock& block, glm::vec3 hitPos);
  void OreSoldByPlayer();
  void UpgradeBought(const UpgradeTable& table, int level);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  struct StepDef;
  static const StepDef& Step(int step);
  void SetUpMove();
  void SetUpOres();
  void SetUpRails();
  void SetUpTrain();
  void SetUpStation();
  void SetUpBlock();
  void SetUpSell();
  void SetUpUpgrade();
  bool HammerAlreadyBought() const { return hammerBought_; }
  bool RailReachesNextStation() const;
  bool ZoneStationsReached() const;
  void FinishIfAlreadyDone();
  void HammerLevelHeard(const UpgradeTable& table, int level);
  void ShowTrainArrow();
  void PlaceStationArrow();
  void ShowStep(const StepDef& def);
  void RefreshWait();
  void ShowWait(const TutorialWait::Need& need);
  void RefreshCover();
  void ShowHints(const StepDef& def, bool shown);
  void HideEveryHint();
  void PointAt(const Hint& hint);

  // The current step's own event, heard from the step's set-up until the step ends or its handler
  // moves it on: each link keeps the number it was made under, and only the latest one acts.
  template <class Source, class Handler>
  void LinkStep(Source& source, Handler handler) {
    ListenForLife(source, [this, link = ++stepLink_, h = std::move(handler)](auto&&... args) {
      if (link == stepLink_) h(args...);
    });
  }
  void UnlinkStep() { ++stepLink_; }

  bool hearsFrontier_ = false;  // steps 0 to 2: the rail's frontier
  bool hearsHammer_ = false;    // steps 0 to 7: a hammer bought early
  std::uint64_t stepLink_ = 0;
  bool hammerBought_ = false;  // a hammer level above 0 was heard
  bool arrivalHeard_ = false;  // the ride step heard its arrival and waits to end
  // Scratch for the station queries the steps make every frame, so they allocate nothing.
  mutable std::vector<TrainStation*> stations_;
  std::optional<TutorialWait::Need> need_;  // what the current step waits for
  bool covered_ = false;                    // the hints are moved out from under the upgrade screen
  int shownStep_ = -1;                      // the step whose set-up ran (none between steps)
};

}  // namespace Orvane
