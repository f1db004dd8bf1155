// The tutorial's eight steps, each ending on its own event; resuming at the stored step after a
// restart; nothing led once it is finished or skipped; the skip button. The last tests copy the
// content's template: its hints stay out of the way of presses and are legible.
#include "game/flow/TutorialPanel.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/app/EngineWorld.h"
#include "engine/data/ContentLibrary.h"
#include "engine/input/InputSystem.h"
#include "engine/motion/Spline.h"
#include "engine/store/StoreService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiSystem.h"
#include "game/economy/BuyableInteractable.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/HudZone.h"
#include "game/economy/MoveSpeedUpgradeTable.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/flow/ScreenIndicator.h"
#include "game/flow/Zone.h"
#include "game/mining/JoystickInputManager.h"
#include "game/mining/Miner.h"
#include "game/mining/MiningBlock.h"
#include "game/train/RailSegment.h"
#include "game/train/RailSpawner.h"
#include "game/train/TrainFixture.h"
#include "game/train/TrainStation.h"
#include "game/train/Wagon_GoldOreBuyer.h"
#include "game/utils/TestLogCapture.h"

namespace {

using Orvane::JoystickInputManager;
using Orvane::Miner;
using Orvane::MiningBlock;
using Orvane::RailSpawner;
using Orvane::ScreenIndicator;
using Orvane::TrainStation;
using Orvane::TutorialPanel;
using Orvane::UpgradeScreen;
using Orvane::Wagon_GoldOreBuyer;
using Names = std::vector<std::string>;

const Names kHints{"SwipeToMove",  "GetTheOres", "BuildRails", "EnterTrain",
                   "GetToStation", "HitBlock",   "SellGold",   "UpgradeHammer"};
const Names kArrows{"GetTheOresArrow", "BuildRailsArrow", "TrainArrow", "StationArrow"};

// A panel built in code with every hint, a screen indicator, and stand-ins for the objects whose
// events the steps wait for. Launch() is one run of the game; the store outlives it.
struct TutorialTest : ::testing::Test {
  engine::EngineWorld world;
  engine::Object* root = nullptr;
  engine::Object* arrows = nullptr;
  TutorialPanel* panel = nullptr;
  std::map<std::string, engine::Object*> objects;
  Names heard;
  engine::ScopedConnection started =
      TutorialPanel::OnStartTutorialStep.Add([this](int s) { heard.push_back("start " + std::to_string(s)); });
  engine::ScopedConnection ended =
      TutorialPanel::OnEndTutorialStep.Add([this](int s) { heard.push_back("end " + std::to_string(s)); });
  engine::Object* blocks = nullptr;
  const Orvane::PowerUpgradeTable power{};  // braces: clang wants a const member of such a type initialised
  const Orvane::MoveSpeedUpgradeTable speed{};

  void SetUp() override {
    world.Scenes().CreateScene("Game");
    engine::Object* indicator = world.CreateObject("ScreenIndicator");
    world.CreateObject("Arrow", indicator);
    indicator->AddComponent<ScreenIndicator>();
    blocks = world.CreateObject("Blocks");
    blocks->SetActive(false);
    for (const char* name : {"Block01", "Block02"})
      world.CreateObject(name, blocks)->AddComponent<MiningBlock>()->blockName = name;
  }

  // beforeStart runs once every object exists and before any start step (the upgrade screen's
  // announcement of the stored levels may come there).
  TutorialPanel* Launch(const std::function<void()>& beforeStart = {}) {
    if (root) world.DestroyImmediate(root);
    if (arrows) world.DestroyImmediate(arrows);
    objects.clear();
    root = world.CreateObject("Tutorial");
    root->SetActive(false);
    arrows = world.CreateObject("Arrows");
    for (const std::string& name : kHints) objects[name] = world.CreateObject(name, root);
    for (const std::string& name : kArrows) objects[name] = world.CreateObject(name, arrows);
    panel = root->AddComponent<TutorialPanel>();
    auto ref = [this](const char* name) { return engine::Ref<engine::Object>(objects.at(name)); };
    panel->swipeToMoveObj = ref("SwipeToMove");
    panel->getTheOresObj = ref("GetTheOres");
    panel->getTheOresArrow = ref("GetTheOresArrow");
    panel->buildRailsObj = ref("BuildRails");
    panel->buildRailsArrow = ref("BuildRailsArrow");
    panel->enterTrainObj = ref("EnterTrain");
    panel->trainArrow = ref("TrainArrow");
    panel->getToStationObj = ref("GetToStation");
    panel->stationArrow = ref("StationArrow");
    panel->hitBlockObj = ref("HitBlock");
    panel->sellRubysObj = ref("SellGold");
    panel->upgradeHammerObj = ref("UpgradeHammer");
    panel->lastSegmentIndexForTutorial = 4;
    engine::Object* skip = world.CreateObject("SkipButton", objects.at("SwipeToMove"));
    panel->skipButton = engine::Ref<engine::Button>(skip->AddComponent<engine::Button>());
    root->SetActive(true);
    if (beforeStart) beforeStart();
    world.Step();  // the panel's start step
    return panel;
  }

  // The hints and arrows showing now, in the order of the lists above.
  Names Shown() const {
    Names shown;
    for (const Names* list : {&kHints, &kArrows})
      for (const std::string& name : *list)
        if (objects.at(name)->ActiveSelf()) shown.push_back(name);
    return shown;
  }
  int Stored() const { return engine::Store().GetInt("TutorialStep", -1); }
  ScreenIndicator& Indicator() const { return *ScreenIndicator::Instance(); }
  void RunFor(double seconds) {
    const double end = world.Clock().time + seconds;
    while (world.Clock().time < end - 1e-9) world.Step();
  }
  void Hit(const char* blockName) {
    MiningBlock::OnBlockHit.Raise(*blocks->Find(blockName)->GetComponent<MiningBlock>(), glm::vec3(0.0f));
  }
  void Arrive() {
    engine::Object* object = world.CreateObject("Station");
    object->SetActive(false);
    auto* station = object->AddComponent<TrainStation>();
    TrainStation::OnTrainArrivedAtStation.Raise(*station, station->passengers);
    world.DestroyImmediate(object);
  }
};

TEST_F(TutorialTest, AFreshInstallWalksTheEightStepsInOrderEachEndingOnItsOwnEvent) {
  struct Case {
    int step;
    Names shows;
    std::function<void()> notYet;   // events that must not end this step
    std::function<void()> advance;  // the step's own event
    double wait;                    // seconds from the event to the next step's start
  };
  const std::vector<Case> cases{
      {0,
       {"SwipeToMove"},
       [] { Miner::OnStartMining.Raise(); },
       [] { JoystickInputManager::onPointerDown.Raise(); },
       0.0},
      {1,
       {"GetTheOres", "GetTheOresArrow"},
       [] { JoystickInputManager::onPointerDown.Raise(); },
       [] { Miner::OnStartMining.Raise(); },
       5.0},
      {2,
       {"BuildRails", "BuildRailsArrow"},
       [] {
         RailSpawner::OnSegmentSetAsBuildable.Raise(4, {1, 0, 8});
       },
       [] {
         RailSpawner::OnSegmentSetAsBuildable.Raise(5, {1, 0, 10});
       },
       0.0},
      {3,
       {"EnterTrain", "TrainArrow"},
       [] { Miner::OnEnterExitTrain.Raise(false); },
       [] { Miner::OnEnterExitTrain.Raise(true); },
       0.0},
      {4, {"GetToStation", "StationArrow"}, [] { Wagon_GoldOreBuyer::OnOreBought.Raise(); }, [this] { Arrive(); }, 2.0},
      {5, {"HitBlock"}, [this] { Hit("Block01"); }, [this] { Hit("Block02"); }, 0.0},
      {6, {"SellGold"}, [this] { Hit("Block02"); }, [] { Wagon_GoldOreBuyer::OnOreBought.Raise(); }, 0.0},
      {7,
       {"UpgradeHammer"},
       [this] { UpgradeScreen::OnUpgradeBought.Raise(speed, 1); },
       [this] { UpgradeScreen::OnUpgradeBought.Raise(power, 3); },
       0.0},
  };
  Launch();
  Names expectedHeard;
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step));
    RunFor(0.25);  // the train arrow follows its hint 0.2 s later
    expectedHeard.push_back("start " + std::to_string(c.step));
    EXPECT_EQ(panel->currentStep, c.step);
    EXPECT_EQ(Stored(), c.step);
    EXPECT_EQ(Shown(), c.shows);
    c.notYet();
    RunFor(c.wait + 0.1);
    EXPECT_EQ(panel->currentStep, c.step);
    c.advance();
    RunFor(c.wait + 0.05);
    expectedHeard.push_back("end " + std::to_string(c.step));
  }
  expectedHeard.push_back("start 8");
  EXPECT_EQ(heard, expectedHeard);
  EXPECT_EQ(Stored(), 8);
  EXPECT_TRUE(panel->IsOver());
  EXPECT_EQ(Shown(), Names{});
  EXPECT_FALSE(Indicator().mustShow);
}

TEST_F(TutorialTest, MiningEndsTheOreHintsTwoSecondsLaterAndTheRailHintsFollowThreeSecondsAfterThat) {
  engine::Store().SetInt("TutorialStep", 1);
  Launch();
  EXPECT_EQ(Indicator().currentPosition, objects.at("GetTheOresArrow")->GetTransform().Position());
  Miner::OnStartMining.Raise();
  Miner::OnStartMining.Raise();  // the handler left at the first swing
  RunFor(1.9);
  EXPECT_EQ(Shown(), (Names{"GetTheOres", "GetTheOresArrow"}));
  RunFor(0.2);
  EXPECT_EQ(Shown(), Names{});
  EXPECT_EQ(Stored(), 2) << "stored before the wait";
  RunFor(2.8);
  EXPECT_EQ(Shown(), Names{});
  RunFor(0.3);
  EXPECT_EQ(Shown(), (Names{"BuildRails", "BuildRailsArrow"}));
  EXPECT_EQ(heard, (Names{"start 1", "end 1", "start 2"}));
}

TEST_F(TutorialTest, ARailSegmentUpToTheLastTutorialIndexMovesTheRailArrowAndTheIndicatorThere) {
  engine::Store().SetInt("TutorialStep", 2);
  Launch();
  RailSpawner::OnSegmentSetAsBuildable.Raise(3, {2, 0, 6});
  EXPECT_EQ(objects.at("BuildRailsArrow")->GetTransform().Position(), glm::vec3(2, 0, 6));
  EXPECT_EQ(Indicator().currentPosition, glm::vec3(2, 0, 6));
  EXPECT_TRUE(Indicator().mustShow);
  EXPECT_EQ(panel->currentStep, 2);
  RailSpawner::OnSegmentSetAsBuildable.Raise(5, {2, 0, 10});
  EXPECT_EQ(panel->currentStep, 3);
  RailSpawner::OnSegmentSetAsBuildable.Raise(6, {2, 0, 12});  // no longer heard after step 2
  EXPECT_EQ(panel->currentStep, 3);
}

TEST_F(TutorialTest, ARestartResumesAtTheStoredStepWithItsFullSetUp) {
  Launch();
  JoystickInputManager::onPointerDown.Raise();
  Miner::OnStartMining.Raise();
  RunFor(2.1);  // step 1 over, step 2 stored, its start still 3 s away
  heard.clear();
  Launch();  // the game ends during the wait and starts again
  EXPECT_EQ(heard, Names{"start 2"});
  EXPECT_EQ(Shown(), (Names{"BuildRails", "BuildRailsArrow"}));
  RunFor(3.5);
  EXPECT_EQ(heard, Names{"start 2"}) << "the wait of the ended run does not start it twice";

  engine::Store().SetInt("TutorialStep", 6);
  Launch();
  EXPECT_EQ(Shown(), Names{"SellGold"});
  Wagon_GoldOreBuyer::OnOreBought.Raise();
  EXPECT_EQ(Stored(), 7);
}

TEST_F(TutorialTest, ResumingAtTheLastStepEndsOnTheUpgradeScreensStartAnnouncementOfTheHammer) {
  engine::Store().SetInt("TutorialStep", 7);
  Launch();
  UpgradeScreen::OnUpgradeBought.Raise(power, 0);  // the stored level, announced at its start
  EXPECT_EQ(Stored(), 8);
}

// The last step asks for a hammer upgrade; one bought before it started, in this run or an
// earlier one (whose level the upgrade screen announces at the start of the run), ends it at once.
TEST_F(TutorialTest, AHammerUpgradeBoughtBeforeTheLastStepEndsItAsItStarts) {
  struct Case {
    const char* what;
    int stored;                         // the step the run starts at
    std::function<void()> beforeStart;  // announcements before the panel's start step
    std::function<void()> during;       // events of the steps before the last
    int expected;                       // the step stored at the end
  };
  const auto buy = [this](const Orvane::UpgradeTable& t, int level) {
    return [this, &t, level] { UpgradeScreen::OnUpgradeBought.Raise(t, level); };
  };
  const auto sell = [] { Wagon_GoldOreBuyer::OnOreBought.Raise(); };
  const std::vector<Case> cases{
      {"bought during step 5",
       5,
       {},
       [&] {
         buy(power, 1)();
         Hit("Block02");
         sell();
       },
       8},
      {"bought during step 6",
       6,
       {},
       [&] {
         buy(power, 1)();
         sell();
       },
       8},
      {"bought in an earlier run, announced before step 6", 6, buy(power, 2), sell, 8},
      {"bought in an earlier run, announced before step 7", 7, buy(power, 1), [] {}, 8},
      {"a move-speed upgrade is no hammer",
       6,
       {},
       [&] {
         buy(speed, 1)();
         sell();
       },
       7},
      {"level 0 announced before step 7 is no purchase", 7, buy(power, 0), [] {}, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Store().SetInt("TutorialStep", c.stored);
    Launch(c.beforeStart);
    c.during();
    RunFor(0.1);
    EXPECT_EQ(Stored(), c.expected);
    EXPECT_EQ(panel->currentStep, c.expected);
    EXPECT_EQ(Shown(), c.expected == 7 ? Names{"UpgradeHammer"} : Names{});
  }
}

// The rail's frontier is heard from the start of the run, but only the rail step points there.
TEST_F(TutorialTest, OnlyTheCurrentStepPointsTheIndicator) {
  Launch();
  RailSpawner::OnSegmentSetAsBuildable.Raise(3, {2, 0, 6});
  EXPECT_FALSE(Indicator().mustShow) << "step 0 has no pointer";
  EXPECT_FALSE(objects.at("BuildRailsArrow")->ActiveSelf());
  JoystickInputManager::onPointerDown.Raise();
  EXPECT_EQ(Indicator().currentPosition, objects.at("GetTheOresArrow")->GetTransform().Position());
  RailSpawner::OnSegmentSetAsBuildable.Raise(4, {2, 0, 8});
  EXPECT_EQ(Indicator().currentPosition, objects.at("GetTheOresArrow")->GetTransform().Position())
      << "step 1 points at the ores";
  Miner::OnStartMining.Raise();
  RunFor(5.1);
  ASSERT_EQ(panel->currentStep, 2);
  EXPECT_EQ(objects.at("BuildRailsArrow")->GetTransform().Position(), glm::vec3(2, 0, 8));
  EXPECT_EQ(Indicator().currentPosition, glm::vec3(2, 0, 8)) << "the rail step points at the latest frontier";
  EXPECT_TRUE(Indicator().mustShow);
}

TEST_F(TutorialTest, AFinishedOrSkippedTutorialLeadsNobodyOnLaterRuns) {
  for (int stored : {8, 9}) {
    engine::Store().SetInt("TutorialStep", stored);
    heard.clear();
    Launch();
    JoystickInputManager::onPointerDown.Raise();
    Miner::OnStartMining.Raise();
    RailSpawner::OnSegmentSetAsBuildable.Raise(10, {0, 0, 0});
    UpgradeScreen::OnUpgradeBought.Raise(power, 1);
    RunFor(6.0);
    EXPECT_EQ(Shown(), Names{});
    EXPECT_EQ(heard, Names{"start " + std::to_string(stored)});
    EXPECT_EQ(Stored(), stored);
    EXPECT_FALSE(Indicator().mustShow);
  }
}

TEST_F(TutorialTest, TheSkipButtonEndsTheTutorialForGood) {
  Launch();
  heard.clear();
  test::LogCapture log;
  panel->skipButton->Click();
  EXPECT_EQ(heard, (Names{"end 0", "start 8"}));
  EXPECT_EQ(Stored(), 8);
  EXPECT_EQ(Shown(), Names{});
  EXPECT_FALSE(Indicator().mustShow);
  EXPECT_EQ(log.Count("[TutorialPanel] Tutorial skipped at step 0", engine::LogLevel::Info), 1);
  JoystickInputManager::onPointerDown.Raise();
  EXPECT_EQ(panel->currentStep, 8);
  Launch();
  EXPECT_EQ(Shown(), Names{});
}

TEST_F(TutorialTest, ANegativeStoredStepStartsTheTutorialOverWithAWarning) {
  engine::Store().SetInt("TutorialStep", -3);
  test::LogCapture log;
  Launch();
  EXPECT_EQ(Stored(), 0);
  EXPECT_EQ(Shown(), Names{"SwipeToMove"});
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

}  // namespace

namespace {

// The content's tutorial over the HUD and its joystick, as the game scene holds them.
struct TutorialContent : ::testing::Test {
  engine::ContentLibrary library{ORVANE_SOURCE_DIR "/content"};
  engine::EngineWorld world;
  engine::InputSystem& input = world.GetSubsystem<engine::InputSystem>();
  engine::Object* hud = nullptr;
  engine::Object* tutorial = nullptr;

  void SetUp() override {
    world.GetSubsystem<engine::UiSystem>().UseResources(engine::UiWorld::SharedResources());
    world.Scenes().CreateScene("Game");
    input.Screen() = {540, 960};
    engine::Object* currencies = world.CreateObject("CurrencyManager");
    currencies->SetActive(false);
    currencies->AddComponent<Orvane::CurrencyManager>()->startingCurrencies = {
        {"Default", 0}, {"Iron", 0}, {"Gold", 0}};
    currencies->SetActive(true);
    hud = Copy("templates/Hud.json");
    ASSERT_NE(hud, nullptr);
    engine::Object* joystick = world.CreateObject("JoystickInput");
    joystick->SetActive(false);
    joystick->AddComponent<JoystickInputManager>()->joystick =
        engine::Ref<engine::Joystick>(hud->Find("JoystickArea")->GetComponent<engine::Joystick>());
    joystick->SetActive(true);
    Relaunch();
  }
  engine::Object* Copy(const std::string& path) {
    std::vector<std::string> errors;
    engine::Object* source = library.GetTemplate(path, errors);
    for (const std::string& e : errors) ADD_FAILURE() << e;
    return source ? world.Instantiate(*source) : nullptr;
  }
  void Relaunch() {
    if (tutorial) world.DestroyImmediate(tutorial);
    tutorial = Copy("templates/Tutorial.json");
    world.RunFrames(2);
  }
  TutorialPanel& Panel() const { return *tutorial->Find("Canvas/Panel")->GetComponent<TutorialPanel>(); }
  glm::vec2 Middle(const engine::Object& element) const {
    const engine::Rect2D r = element.GetComponent<engine::RectTransform>()->ScreenBounds();
    return (r.min + r.max) * 0.5f;
  }
  void Tap(glm::vec2 p) {
    input.Queue([p](engine::InputState& s) { s.TouchBegan(1, p); });
    world.Step();
    input.Queue([p](engine::InputState& s) { s.TouchEnded(1, p); });
    world.Step();
  }
};

// The rail step lasts until the first zone's rail reaches past its station's barrier, so the ride
// the next steps ask for ends at the station and not out in the field.
TEST_F(TutorialContent, TheRailStepLastsUntilTheFirstZonesRailReachesItsStation) {
  std::vector<std::string> errors;
  library.LoadProject(errors);  // the layers the zone's objects are on
  engine::Object* zone = library.GetTemplate("templates/Zone01.json", errors);
  ASSERT_NE(zone, nullptr) << (errors.empty() ? "" : errors.front());
  const auto* rail = zone->Find("Rail")->GetComponent<engine::Spline>();
  const int segments = zone->GetComponent<Orvane::Zone>()->NumberOfSegments;
  const glm::vec3 barrier = zone->Find("Station")->GetTransform().Position();
  float stationAt = 0.0f;  // the distance along the rail nearest the barrier
  for (float d = 0.0f; d <= rail->Length(); d += 0.05f)
    if (glm::distance(rail->PositionAtDistance(d), barrier) <
        glm::distance(rail->PositionAtDistance(stationAt), barrier))
      stationAt = d;
  const int last = Panel().lastSegmentIndexForTutorial;
  EXPECT_GE((last + 1) * rail->Length() / segments, stationAt) << "the rail built by the end of the rail step";
  EXPECT_LT(last + 1, segments) << "the step must end before the rail is finished";
}

TEST_F(TutorialContent, HintsAreLegibleAndTakeNoPressesButTheSkipButtonOnTheFirstHint) {
  std::vector<engine::Text*> texts;
  tutorial->GetComponentsInChildren(texts, true);
  ASSERT_FALSE(texts.empty());
  for (const engine::Text* t : texts)
    EXPECT_GE(t->fontSize, 28.0f) << t->GetObject().Name() << ": \"" << t->text << "\"";
  std::vector<engine::Image*> images;
  tutorial->GetComponentsInChildren(images, true);
  for (const engine::Image* i : images)
    EXPECT_EQ(i->raycastTarget, i->GetObject().Name() == "SkipButton") << i->GetObject().Name();
  EXPECT_EQ(Panel().skipButton->GetObject().Parent(), Panel().swipeToMoveObj.Get());
}

TEST_F(TutorialContent, TheSkipButtonLiesClearOfTheJoystickAndTheHintsUnderTheUpgradeScreen) {
  const engine::Rect2D skip = Panel().skipButton->GetComponent<engine::RectTransform>()->ScreenBounds();
  const engine::Rect2D stick = hud->Find("JoystickArea")->GetComponent<engine::RectTransform>()->ScreenBounds();
  EXPECT_LT(skip.max.y, stick.min.y);
  engine::Object* upgrades = Copy("templates/UpgradeScreen.json");
  ASSERT_NE(upgrades, nullptr);
  EXPECT_LT(tutorial->Find("Canvas")->GetComponent<engine::Canvas>()->sortOrder,
            upgrades->GetComponent<engine::Canvas>()->sortOrder);
}

TEST_F(TutorialContent, APressOnTheJoystickEndsTheFirstStepAndATapOnSkipEndsTheTutorial) {
  EXPECT_TRUE(Panel().swipeToMoveObj->ActiveSelf());
  Tap(Middle(*hud->Find("JoystickArea")));
  EXPECT_EQ(Panel().currentStep, 1);
  EXPECT_TRUE(Panel().getTheOresObj->ActiveSelf());

  engine::Store().DeleteAll();
  Relaunch();
  ASSERT_EQ(Panel().currentStep, 0);
  Tap(Middle(Panel().skipButton->GetObject()));
  EXPECT_EQ(engine::Store().GetInt("TutorialStep"), 8);
  EXPECT_FALSE(Panel().swipeToMoveObj->ActiveSelf());
  Relaunch();
  EXPECT_FALSE(Panel().swipeToMoveObj->ActiveSelf());
  EXPECT_TRUE(Panel().IsOver());
}

}  // namespace

namespace {

// The content's tutorial on a small railway with a real rail spawner, train and station (the
// train tests' railway), so the arrows land where those objects put them.
struct TutorialRailway : train_test::TrainWorld {
  TutorialRailway() : TrainWorld(train_test::Straight(), true) {}
  // withWallet: a currency manager (empty pockets) and the content's upgrade screen too, and
  // zone A entered, so the steps that spend can judge what the player holds.
  bool Load(int step, int frontier, bool withWallet = false) {
    store.SetInt("TutorialStep", step);
    SaveFrontier("A", frontier);
    nlohmann::json scene = train_test::Railway(train_test::Straight(), true);
    if (withWallet) {  // before the tutorial, as in the game: the screen's start announces level 0 first
      scene["objects"].push_back(nlohmann::json::parse(R"({"name": "CurrencyManager", "components": [
          {"type": "CurrencyManager", "dontDestroyOnLoad": false, "startingCurrencies": [
            {"name": "Default", "value": 0}, {"name": "Iron", "value": 0}, {"name": "Gold", "value": 0}]}]})"));
      scene["objects"].push_back({{"name", "UpgradeScreen"}, {"template", "templates/UpgradeScreen.json"}});
    }
    scene["objects"].push_back({{"name", "Tutorial"}, {"template", "templates/Tutorial.json"}});
    const bool ok = TrainWorld::Load("Railway", scene);
    Frame();
    if (withWallet) {
      Enter(zoneA());
      Frame();
    }
    return ok;
  }
  // The hints and arrows showing, among the ones a waiting step swaps.
  std::vector<std::string> Shown() const {
    std::vector<std::string> shown;
    const TutorialPanel& p = Panel();
    for (const TutorialPanel::Hint* h :
         {&p.waitHintObj, &p.buildRailsObj, &p.buildRailsArrow, &p.sellRubysObj, &p.upgradeHammerObj})
      if ((*h)->ActiveSelf()) shown.push_back((*h)->Name());
    return shown;
  }
  TutorialPanel& Panel() const { return *Find("Tutorial/Canvas/Panel").GetComponent<TutorialPanel>(); }
  glm::vec3 At(const engine::Ref<engine::Object>& o) const { return o->GetTransform().Position(); }
};

TEST(TutorialRailway, TheArrowsLandOnTheRailsFrontierTheTrainsSeatAndTheNextStation) {
  TutorialRailway w;
  ASSERT_TRUE(w.Load(2, 3));
  Orvane::RailSpawner& spawner = w.spawner(w.zoneA());
  EXPECT_EQ(w.At(w.Panel().buildRailsArrow), spawner.segments[3]->GetTransform().Position())
      << "the frontier announced at the start of the run";
  EXPECT_TRUE(w.Panel().buildRailsArrow->ActiveSelf());

  ASSERT_TRUE(w.Load(3, 3));
  w.Seconds(0.25);
  EXPECT_TRUE(w.Panel().trainArrow->ActiveSelf());
  EXPECT_EQ(w.At(w.Panel().trainArrow), w.Find("Train/Locomotive/Seat").GetTransform().Position());

  ASSERT_TRUE(w.Load(4, 10));
  EXPECT_EQ(w.At(w.Panel().stationArrow), glm::vec3(0, 0, 70) + w.Panel().stationArrowOffset);
  w.Enter(w.zoneA());
  w.Frame();
  w.train().SetTrainPosition(10.0f);
  w.train().autoMove = true;
  w.RunUntilStopped();  // at the station's closed barrier: the arrival
  EXPECT_EQ(w.Panel().currentStep, 4);
  w.Seconds(2.1);
  EXPECT_EQ(w.Panel().currentStep, 5);
  EXPECT_FALSE(w.Panel().stationArrow->ActiveSelf());
}

// A step that spends waits while the pockets cannot pay: the wait hint says what is missing, the
// step's own hint and arrow show once they can, and go again when the means are spent elsewhere.
// Zone A's segments cost 1 iron; the content's hammer upgrade costs its table's first price.
TEST(TutorialRailway, AStepThatCannotBeDoneYetWaitsForWhatItNeeds) {
  using Orvane::CurrencyManager;
  struct Case {
    int step;
    const char* currency;
    double enough;
    std::string waiting;  // the wait hint's title with empty pockets
    std::string hint;     // the step's own hint
  };
  const std::vector<Case> cases{
      {2, "Iron", 1, "Mine 1 more iron", "BuildRails"},
      {6, "Gold", 1, "Find some gold", "SellGold"},
      {7, "Default", 9, "Earn 9 more coins", "UpgradeHammer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    TutorialRailway w;
    ASSERT_TRUE(w.Load(c.step, 3, true));
    EXPECT_EQ(w.Shown(), std::vector<std::string>{"WaitHint"});
    EXPECT_EQ(w.Panel().waitTitle->text, c.waiting);
    CurrencyManager::AddCurrency(c.enough - 1, c.currency);
    w.Frame();
    if (c.enough > 1) {
      EXPECT_EQ(w.Panel().waitTitle->text, "Earn 1 more coins") << "the count follows the pockets";
    }
    CurrencyManager::AddCurrency(1, c.currency);
    w.Frame();
    std::vector<std::string> shown{c.hint};
    if (c.step == 2) shown.push_back("BuildRailsArrow");
    EXPECT_EQ(w.Shown(), shown);
    EXPECT_EQ(w.Panel().currentStep, c.step) << "waiting changes no step";
    EXPECT_EQ(w.store.GetInt("TutorialStep"), c.step);
    CurrencyManager::AddCurrency(-c.enough, c.currency);
    w.Frame();
    EXPECT_EQ(w.Shown(), std::vector<std::string>{"WaitHint"});
  }
}

// The upgrade screen's panel covers the middle of the screen while it is open: the hints move out
// from under it, and back when it closes.
// The rail step ends once a ride would stop at the station (its sensor at or before the train's
// stopping point), whatever the designer's last tutorial segment; the station then lies within
// the ride the next steps ask for.
TEST(TutorialRailway, TheRailStepEndsAsSoonAsTheRailCarriesTheTrainToTheStation) {
  TutorialRailway w;
  ASSERT_TRUE(w.Load(2, 3));
  w.Enter(w.zoneA());
  w.Frame();
  ASSERT_GT(w.Panel().lastSegmentIndexForTutorial, 9) << "only the station can end the step on this rail";
  Orvane::RailSpawner& spawner = w.spawner(w.zoneA());
  const float stationAt = w.Find("A/Station/Sensor").GetTransform().Position().z;  // the rail runs along +z from 0
  for (int frontier = 3; frontier < 9; ++frontier) {
    SCOPED_TRACE("frontier " + std::to_string(frontier));
    const bool reaches = w.train().StoppingPoint() >= stationAt;
    EXPECT_EQ(w.Panel().currentStep, reaches ? 3 : 2);
    if (reaches) break;
    spawner.segments[frontier]->buyableInteractable->OnBought.Raise();  // paid in full
    w.Frame();
  }
  EXPECT_EQ(w.Panel().currentStep, 3);
}

// Boarding and riding are done once the zone's station has had the train: a player who rode there
// before the tutorial asked, or a restart after it, goes on to the gold rock instead of being sent
// to a station behind the train.
TEST(TutorialRailway, AStationReachedBeforeTheBoardingOrRideStepEndsThemAtOnce) {
  for (int step : {3, 4}) {
    SCOPED_TRACE("stored step " + std::to_string(step));
    TutorialRailway w;
    w.store.SetInt("TrainArrived-A-Station", 1);
    ASSERT_TRUE(w.Load(step, 9));
    w.Enter(w.zoneA());
    w.Frame();
    w.Frame();
    EXPECT_EQ(w.Panel().currentStep, 5);
  }
  TutorialRailway fresh;  // the same rail with the station not reached: the steps wait
  ASSERT_TRUE(fresh.Load(3, 9));
  fresh.Enter(fresh.zoneA());
  fresh.Seconds(1.0);
  EXPECT_EQ(fresh.Panel().currentStep, 3);
}

TEST(TutorialRailway, TheUpgradeScreenMovesTheHintsOutFromUnderItsPanel) {
  TutorialRailway w;
  w.input.Screen() = {540, 960};
  ASSERT_TRUE(w.Load(7, 3, true));
  Orvane::CurrencyManager::AddCurrency(100);
  w.Frames(2);
  const engine::Object& hint = *w.Panel().upgradeHammerObj;
  ASSERT_TRUE(hint.ActiveSelf());
  auto bounds = [](const engine::Object& o) { return o.GetComponent<engine::RectTransform>()->ScreenBounds(); };
  const engine::Rect2D before = bounds(hint);
  Orvane::UpgradeScreen& screen = *w.Find("UpgradeScreen").GetComponent<Orvane::UpgradeScreen>();
  screen.Show();
  w.Frames(2);
  EXPECT_TRUE(screen.IsOpen());
  const engine::Rect2D panel = bounds(w.Find("UpgradeScreen/Panel"));
  EXPECT_TRUE(Orvane::HudZone::Overlap(before, panel)) << "where the hint was, the panel is";
  EXPECT_FALSE(Orvane::HudZone::Overlap(bounds(hint), panel));
  EXPECT_LE(bounds(hint).max.y, 960.0f) << "still on the screen";
  screen.Hide();
  w.Frames(2);
  EXPECT_NEAR(bounds(hint).min.y, before.min.y, 0.5f);
}

}  // namespace
