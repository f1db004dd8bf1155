/*
 * Builds an upgrade screen from tables held in memory and records what it announces. Screen makes
 * the root with its table list, then the panel, then the elements below it, each wired while
 * switched off. The screen, the elements and the records point at the tables in this struct, which
 * stay put while a test runs. Levels must be stored before the first step, since that frame
 * announces them.
 */
#pragma once
// The economy world with an upgrade screen built in code: a hidden panel holding one element per
// table given, each with title, description and price labels and a buy button. The hammer table
// has prices -, 50, 200, 1500 and damage 1, 2, 4, 7.5.
#include <string>
#include <utility>
#include <vector>

#include "engine/store/StoreService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/economy/CapacityUpgradeTable.h"
#include "game/economy/MoveSpeedUpgradeTable.h"
#include "game/economy/PowerUpgradeTable.h"
#include "game/economy/UpgradeScreen.h"
#include "game/economy/UpgradeUIElement.h"
#include "tests/game/economy/EconomyWorld.h"

namespace test {

// #1 stands for the current value and #2 for the next, so level 1 reads "Hits 2 » 4 (2)".
// Repeating #1 checks that every occurrence is replaced.
inline Orvane::PowerUpgradeTable HammerTable() {
  Orvane::PowerUpgradeTable t;
  t.type = "Power";
  t.titleText = "HAMMER";
  t.descriptionText = "Hits #1 » #2 (#1)";
  t.maxedOutDescriptionText = "Hits #1, #1";
  t.upgradeDefinitions = {{{0}, 1.0}, {{50}, 2.0}, {{200}, 4.0}, {{1500}, 7.5}};
  return t;
}

inline Orvane::MoveSpeedUpgradeTable SpeedTable() {
  Orvane::MoveSpeedUpgradeTable t;
  t.type = "MoveSpeed";
  t.titleText = "SPEED";
  t.descriptionText = "#1 » #2";
  t.maxedOutDescriptionText = "#1";
  t.upgradeDefinitions = {{{0}, 4.0f}, {{30}, 4.4f}};
  return t;
}

struct UpgradeWorld : EconomyWorld {
  Orvane::PowerUpgradeTable hammer = HammerTable();
  Orvane::MoveSpeedUpgradeTable speed = SpeedTable();
  Orvane::UpgradeScreen* screen = nullptr;
  engine::Object* panel = nullptr;
  std::vector<Orvane::UpgradeUIElement*> elements;
  std::vector<std::pair<const Orvane::UpgradeTable*, int>> announced;
  // OnUpgradeBought is static and outlives a single world. Declared after `announced`, this
  // connection is destroyed before the vector it writes to.
  engine::ScopedConnection listen = Orvane::UpgradeScreen::OnUpgradeBought.Add(
      [this](const Orvane::UpgradeTable& table, int level) { announced.emplace_back(&table, level); });

  // The screen (not yet stepped: its first frame announces) with elements for `tables`.
  Orvane::UpgradeScreen* Screen(std::vector<Orvane::UpgradeTable*> tables, float delayShow = 0.0f) {
    Element("UpgradeScreen", [&](engine::Object& o) {
      screen = o.AddComponent<Orvane::UpgradeScreen>();
      screen->delayShow = delayShow;
      // Reads each table's type, so `tables` must hold no null.
      for (Orvane::UpgradeTable* t : tables) screen->upgrades.push_back({t, t->type});
    });
    // Made without Element, which would switch it on at the end. Elements below stay inactive
    // until the screen shows the panel.
    panel = world.CreateObject("Panel", &screen->GetObject());
    panel->AddComponent<engine::RectTransform>();
    panel->SetActive(false);
    for (Orvane::UpgradeTable* t : tables) elements.push_back(ElementFor(t, *panel));
    return screen;
  }

  // A null table is allowed and leaves UpgradeTable unset. The labels and the button are finished
  // inside the setup, before the element itself is switched on.
  Orvane::UpgradeUIElement* ElementFor(Orvane::UpgradeTable* table, engine::Object& parent) {
    Orvane::UpgradeUIElement* element = nullptr;
    engine::Object* root = Element(
        "Element",
        [&](engine::Object& o) {
          element = o.AddComponent<Orvane::UpgradeUIElement>();
          if (table) element->UpgradeTable = {table, table->type};
          element->TitleText = Label("Title", o);
          element->DescriptionText = Label("Description", o);
          Element(
              "BuyButton",
              [&](engine::Object& b) {
                b.AddComponent<engine::Image>();
                element->BuyButton = b.AddComponent<engine::Button>();
                element->ButtonText = Label("Price", b);
              },
              &o);
        },
        &parent);
    (void)root;
    return element;
  }

  engine::Text* Label(const std::string& name, engine::Object& parent) {
    engine::Text* text = nullptr;
    Element(
        name, [&](engine::Object& o) { text = o.AddComponent<engine::Text>(); }, &parent);
    return text;
  }

  // The fallback of -100 tells a level never stored from level 0 and from the negative levels that
  // tests store.
  static int Stored(const std::string& type) { return engine::Store().GetInt("UpgradeLevel:" + type, -100); }
  static void Store(const std::string& type, int level) { engine::Store().SetInt("UpgradeLevel:" + type, level); }
};

}  // namespace test
