#include "game/flow/ZoneProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/ZoneFixture.h"

using Kobblet::ProgressBar::IconStatus;
using Kobblet::ProgressBar::ProgressBarController;
using Kobblet::ProgressBar::ProgressionIcon;
using Orvane::LevelIndicator;
using Orvane::Zone;
using Orvane::ZoneLoader;
using Orvane::ZoneProgress;

namespace {

// The zone chain of the zone fixture (Z1, then Z2) under a level indicator and a bar of five
// icons, as the game scene's HUD holds them.
struct ZoneProgressTest : ::testing::Test, zone_test::ZoneWorld {
  ZoneLoader* loader = nullptr;
  ZoneProgress* progress = nullptr;
  LevelIndicator* indicator = nullptr;
  ProgressBarController* bar = nullptr;
  std::vector<ProgressionIcon*> icons;
  std::vector<std::unique_ptr<engine::Object>> moreZones;

  ZoneProgressTest() { Orvane::LevelManagement::GameManager::SetFakeLevel(1); }

  // The scene as it starts: the loader wakes first and creates the saved zone, then the HUD.
  void Start(std::vector<engine::TemplateRef> chain = {}) {
    engine::Object* scenePlayer = world.CreateObject("Miner");
    scenePlayer->SetTag("Player");
    engine::Object* o = world.CreateObject("ZoneLoader");
    o->SetActive(false);
    loader = o->AddComponent<ZoneLoader>();
    loader->zones = chain.empty() ? std::vector<engine::TemplateRef>{{z1.get(), "templates/Z1.json"},
                                                                     {z2.get(), "templates/Z2.json"}}
                                  : chain;
    o->SetActive(true);
    engine::Object* hud = world.CreateObject("LevelScreens");
    hud->SetActive(false);
    MakeIndicator(*hud);
    MakeBar(*hud);
    progress = world.CreateObject("ZoneProgress", hud)->AddComponent<ZoneProgress>();
    progress->loader = loader;
    progress->indicator = indicator;
    progress->bar = bar;
    hud->SetActive(true);
    world.Step();
  }
  void MakeIndicator(engine::Object& hud) {
    engine::Object* o = world.CreateObject("LevelIndicator", &hud);
    indicator = o->AddComponent<LevelIndicator>();
    indicator->textLevel = engine::Ref<engine::Text>(world.CreateObject("Text", o)->AddComponent<engine::Text>());
  }
  void MakeBar(engine::Object& hud) {
    engine::Object* root = world.CreateObject("Progress", &hud);
    bar = root->AddComponent<ProgressBarController>();
    bar->animationDuration = 0.5f;
    engine::Object* fill = world.CreateObject("Fill", root);
    fill->AddComponent<engine::RectTransform>()->sizeDelta = {600.0f, 20.0f};
    bar->fill = engine::Ref<engine::Image>(fill->AddComponent<engine::Image>());
    for (int i = 0; i < 5; ++i) {
      engine::Object* o = world.CreateObject("Icon" + std::to_string(i), root);
      auto* icon = o->AddComponent<ProgressionIcon>();
      icon->labelNumber = engine::Ref<engine::Text>(world.CreateObject("Label", o)->AddComponent<engine::Text>());
      icon->icon = engine::Ref<engine::Image>(o->AddComponent<engine::Image>());
      icons.push_back(icon);
      bar->progressionIcons.emplace_back(icon);
    }
  }
  // A chain of `count` zone templates Z1, Z2, ... without terrains: entries are raised directly.
  std::vector<engine::TemplateRef> LongChain(int count) {
    std::vector<engine::TemplateRef> chain;
    for (int i = 1; i <= count; ++i) {
      auto& t = moreZones.emplace_back(std::make_unique<engine::Object>("C" + std::to_string(i)));
      AddZone(*t, "C" + std::to_string(i));
      chain.push_back({t.get(), "templates/C" + std::to_string(i) + ".json"});
    }
    return chain;
  }
  // "C" completed, "*" current, "." normal, each with its label; unused icons left out.
  std::string Icons() const {
    std::string s;
    for (ProgressionIcon* icon : icons) {
      if (!icon->GetObject().ActiveSelf()) continue;
      s += icon->status == IconStatus::Completed ? "C" : icon->status == IconStatus::Current ? "*" : ".";
      s += icon->labelNumber->text + " ";
    }
    return s;
  }
  std::string Level() const { return indicator->textLevel->text; }
  Zone& StartZone() const { return *loader->StartZone()->GetComponent<Zone>(); }
  Zone& NextZone() const {
    std::vector<Zone*> zones;
    world.FindObjectsOfType(zones);
    for (Zone* z : zones)
      if (z != &StartZone()) return *z;
    ADD_FAILURE() << "no next zone";
    return StartZone();
  }
};

TEST_F(ZoneProgressTest, EnteringTheNextZoneShowsItsLevelAndStepsTheBarOn) {
  Start();
  EXPECT_EQ(Level(), "Level 1");
  EXPECT_EQ(Icons(), "*1 .2 ");
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 0.0f);

  Zone& first = StartZone();
  first.OnTriggerEnter(*playerCollider);
  first.OnTriggerExit(*playerCollider);  // riding between the two zones
  RunFor(0.5);
  EXPECT_EQ(Level(), "Level 1");
  Zone& second = NextZone();
  ASSERT_EQ(second.ID, "Z2");
  second.OnTriggerEnter(*playerCollider);
  EXPECT_EQ(Level(), "Level 2");
  RunFor(1.5);  // the bar's step: a pause, the fill, a pause
  EXPECT_EQ(Icons(), "C1 *2 ");
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 1.0f);
}

// The saved zone is where a restart begins, so the level shown comes back with it; the fake
// level of the level screens keeps its own meaning and stays as it was.
TEST_F(ZoneProgressTest, ARestartShowsTheLevelOfTheSavedZone) {
  Start();
  StartZone().OnTriggerEnter(*playerCollider);
  StartZone().OnTriggerExit(*playerCollider);
  ASSERT_EQ(store.GetString("LastZone"), "Z2");
  world.Destroy(&loader->GetObject());
  world.Destroy(progress->GetObject().Parent());
  world.Step();
  icons.clear();

  Start();
  EXPECT_EQ(Level(), "Level 2");
  EXPECT_EQ(Icons(), "C1 *2 ");
  EXPECT_FLOAT_EQ(bar->fill->fillAmount, 1.0f);
  EXPECT_EQ(Orvane::LevelManagement::GameManager::FakeLevel(), 1);
}

// Seven zones on five icons: the bar shows a page of five, the last page ending at the last zone.
TEST_F(ZoneProgressTest, AChainLongerThanTheBarIsShownAPageAtATime) {
  struct Case {
    int zone;
    const char* icons;
  };
  const Case cases[] = {
      {1, "*1 .2 .3 .4 .5 "},
      {5, "C1 C2 C3 C4 *5 "},
      {6, "C3 C4 C5 *6 .7 "},
      {7, "C3 C4 C5 C6 *7 "},
  };
  Start(LongChain(7));
  for (const Case& c : cases) {
    moreZones[static_cast<std::size_t>(c.zone - 1)]->GetComponent<Zone>()->OnTriggerEnter(*playerCollider);
    RunFor(1.5);
    EXPECT_EQ(Level(), "Level " + std::to_string(c.zone));
    EXPECT_EQ(Icons(), c.icons) << "zone " << c.zone;
  }
}

}  // namespace
