// The judge of every killed save (KillStateCheck.h) shown saves it must reject: a whole save of a
// game in the second zone passes, and each row changed to a state the game cannot be in is named.
#include "KillStateCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using kill_test::ContentFacts;
using kill_test::StateCheck;

// The content that the rows below are judged against. The numbers set the limits the cases expect:
// 30 segments give a frontier of 0 ... 30, the start at 4 makes frontier 6 mean two paid segments,
// and the price of 2 bounds what a segment may still owe. An upgrade's number counts its levels
// from 0, so 3 for Power allows 0 ... 2.
ContentFacts ThreeZones() {
  ContentFacts facts;
  facts.zones = {{"Zone01", 30, 4, 2}, {"Zone02", 30, 4, 2}, {"Zone03", 30, 4, 3}};
  facts.firstZone = "Zone01";
  facts.upgradeLevels = {{"Power", 3}, {"MoveSpeed", 14}};
  return facts;
}

// Values stay text, as the save reader hands them over, so a case can also hold what no valid
// number would give, such as "12 coins" or the "NULL" that stands for a NaN float.
e2e::SavedValue Int(const char* text) { return {"int", text}; }
e2e::SavedValue Float(const char* text) { return {"float", text}; }
e2e::SavedValue Text(const char* text) { return {"text", text}; }

// The first rail paid, the train in the second zone with two of its segments paid and the next one
// half paid, a station reached, some of everything carried.
e2e::SaveRows GoodSave() {
  // The rows have to agree with each other, not just be in range: frontier 6 goes with a row for
  // Segment 06, which owes 1 of its price of 2, and LastZone is the furthest zone with a train
  // position. Several rows sit on a limit on purpose, such as Zone01's frontier of 30 and the zero
  // amounts, so a check that is too strict fails here too.
  return {{"SaveVersion", Int("1")},
          {"LastZone", Text("Zone02")},
          {"Zone01-Setup", Int("1")},
          {"Zone02-Setup", Int("1")},
          {"Zone01-CurrentSegment", Int("30")},
          {"Zone02-CurrentSegment", Int("6")},
          {"Zone02-RailSpawner-Segment 06", Int("1")},
          {"Zone01-TrainPosition", Float("131.5")},
          {"Zone02-TrainPosition", Float("18.25")},
          {"TrainArrived-Zone01-Station", Int("1")},
          {"Currency-Default", Text("35")},
          {"Currency-Iron", Text("0")},
          {"Currency-Gold", Text("2.5")},
          {"OreTypes", Text("Iron;Gold")},
          {"Backpack-Iron", Int("0")},
          {"Backpack-Gold", Int("4")},
          {"TrainLoadedPassengers", Int("3")},
          {"TrainFaresOwed", Int("0")},
          {"UpgradeLevel:Power", Int("2")},
          {"UpgradeLevel:MoveSpeed", Int("0")}};
}

// One problem a line, so no problems gives the empty string and a failed expectation prints the
// whole list.
std::string Lines(const std::vector<std::string>& problems) {
  std::string all;
  for (const std::string& p : problems) all += p + "\n";
  return all;
}

TEST(KillStateCheck, AWholeSavePasses) {
  const ContentFacts content = ThreeZones();
  const e2e::SaveRows rows = GoodSave();
  EXPECT_EQ(Lines(StateCheck(content, rows).Problems()), "");
}

TEST(KillStateCheck, EveryRowAGameCannotWriteIsNamed) {
  struct Case {
    const char* key;
    e2e::SavedValue value;
    const char* problem;  // part of the line that must name it
  };
  // Limits are tried just outside: 31 and -1 for a frontier of 0 ... 30, 3 and -1 for a price of
  // 2. Segment 05 lies behind frontier 6 and so is already paid. Segment 30 is refused although a
  // frontier of 30 is valid, because the segments are numbered 0 ... 29. Zone03 exists in the
  // content, but its train position is wrong while LastZone is Zone02.
  const Case cases[] = {
      {"LastZone", Text("Zone09"), "LastZone names no zone of the content: Zone09"},
      {"Zone02-CurrentSegment", Int("31"), "Zone02-CurrentSegment = 31, outside 0 ... 30"},
      {"Zone02-CurrentSegment", Int("-1"), "Zone02-CurrentSegment = -1, outside 0 ... 30"},
      {"Zone09-CurrentSegment", Int("5"), "Zone09-CurrentSegment: no zone 'Zone09'"},
      {"Zone02-RailSpawner-Segment 05", Int("1"), "Segment 05: an unpaid segment outside the frontier 6 ... 30"},
      {"Zone02-RailSpawner-Segment 30", Int("1"), "Segment 30: an unpaid segment outside the frontier 6 ... 30"},
      {"Zone02-RailSpawner-Segment 06", Int("3"), "Segment 06 = 3, outside 0 ... 2"},
      {"Zone02-RailSpawner-Segment 06", Int("-1"), "Segment 06 = -1, outside 0 ... 2"},
      {"Zone03-TrainPosition", Float("2"), "a train position under a zone past the current one (Zone02)"},
      {"Zone02-TrainPosition", Float("-0.5"), "Zone02-TrainPosition = -0.5"},
      {"Zone02-TrainPosition", Float("NULL"), "Zone02-TrainPosition = NULL"},
      {"Zone02-TrainPosition", Float("inf"), "Zone02-TrainPosition = inf"},
      {"Zone07-Setup", Int("1"), "Zone07-Setup: no zone 'Zone07'"},
      {"TrainArrived-Zone07-Station", Int("1"), "TrainArrived-Zone07-Station: no zone 'Zone07'"},
      {"Currency-Iron", Text("-1"), "Currency-Iron = -1: not a finite amount of 0 or more"},
      {"Currency-Default", Text("-0.5"), "Currency-Default = -0.5: not a finite amount"},
      {"Currency-Gold", Text("nan"), "Currency-Gold = nan: not a finite amount"},
      {"Currency-Gold", Text("inf"), "Currency-Gold = inf: not a finite amount"},
      {"Currency-Gold", Text("12 coins"), "Currency-Gold = 12 coins: not a finite amount"},
      {"Backpack-Gold", Int("-2"), "Backpack-Gold = -2: a negative count"},
      {"TrainLoadedPassengers", Int("-1"), "TrainLoadedPassengers = -1: a negative count"},
      {"TrainFaresOwed", Int("-3"), "TrainFaresOwed = -3: a negative count"},
      {"UpgradeLevel:Power", Int("3"), "UpgradeLevel:Power = 3, outside 0 ... 2"},
      {"UpgradeLevel:Power", Int("-1"), "UpgradeLevel:Power = -1, outside 0 ... 2"},
      {"UpgradeLevel:Jump", Int("0"), "UpgradeLevel:Jump: no upgrade table of that type"},
  };
  const ContentFacts content = ThreeZones();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + c.value.text);
    // A fresh copy for each case, so one bad row can't cause the problem expected of the next.
    e2e::SaveRows rows = GoodSave();
    // Replaces the row when the good save has that key, and adds it otherwise, as with
    // Zone09-CurrentSegment.
    rows[c.key] = c.value;
    const std::string problems = Lines(StateCheck(content, rows).Problems());
    // Searched for rather than compared whole, since one change can put other rows out of step: a
    // frontier of 31 also leaves the Segment 06 row behind it.
    EXPECT_NE(problems.find(c.problem), std::string::npos) << problems;
  }
}

}  // namespace
