#pragma once
// The checks of a save a kill left that need no clean run: the content's zones and tables, and every
// state the save holds that the game cannot be in (see KillAnyMomentTest.cpp).
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "Process.h"
#include "SaveFile.h"

namespace kill_test {

namespace fs = std::filesystem;

// What the checks need to know about the content: its zones and upgrade tables.
struct ZoneFacts {
  std::string id;
  int segments = 60;  // Zone.NumberOfSegments and the rest: the component's defaults when absent
  int startingSegment = 0;
  int ironToBuild = 1;
};

struct ContentFacts {
  std::vector<ZoneFacts> zones;              // in the order the zone loader lists them
  std::map<std::string, int> upgradeLevels;  // upgradeType to its number of levels
  std::string firstZone;

  // Place in the chain; past the end for an unknown zone.
  std::size_t Index(const std::string& id) const {
    std::size_t i = 0;
    while (i < zones.size() && zones[i].id != id) ++i;
    return i;
  }
  const ZoneFacts* Zone(const std::string& id) const {
    for (const ZoneFacts& z : zones)
      if (z.id == id) return &z;
    return nullptr;
  }
};

inline nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  return nlohmann::json::parse(in);
}

inline const nlohmann::json* FindComponent(const nlohmann::json& object, const std::string& type) {
  if (auto components = object.find("components"); components != object.end())
    for (const auto& c : *components)
      if (c.value("type", "") == type) return &c;
  if (auto children = object.find("children"); children != object.end())
    for (const auto& child : *children)
      if (const nlohmann::json* found = FindComponent(child, type)) return found;
  return nullptr;
}

inline ContentFacts ReadContent() {
  const fs::path content = e2e::Content();
  ContentFacts facts;
  const nlohmann::json game = ReadJson(content / "scenes/Game.json");
  for (const auto& root : game["objects"])
    if (const nlohmann::json* loader = FindComponent(root, "ZoneLoader"))
      for (const auto& path : (*loader)["zones"]) {
        const nlohmann::json templ = ReadJson(content / path.get<std::string>());
        const nlohmann::json& zone = *FindComponent(templ, "Zone");
        facts.zones.push_back({zone["ID"], zone.value("NumberOfSegments", 60), zone.value("StartingSegment", 0),
                               zone.value("IronToBuild", 1)});
      }
  if (!facts.zones.empty()) facts.firstZone = facts.zones.front().id;
  for (const auto& entry : fs::directory_iterator(content / "tables")) {
    const nlohmann::json table = ReadJson(entry.path());
    if (table.contains("upgradeType"))
      facts.upgradeLevels[table["upgradeType"]] = static_cast<int>(table["upgradeDefinitions"].size());
  }
  return facts;
}

inline bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }
inline bool EndsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

inline std::optional<double> Number(const e2e::SavedValue& v) {
  char* end = nullptr;
  const double d = std::strtod(v.text.c_str(), &end);
  if (v.text.empty() || *end != '\0') return std::nullopt;
  return d;
}

// Every inconsistency of one save's rows, one line each.
class StateCheck {
 public:
  StateCheck(const ContentFacts& content, const e2e::SaveRows& rows) : content_(content), rows_(rows) {}

  std::vector<std::string> Problems() {
    const std::string current = CurrentZone();
    for (const auto& [key, value] : rows_) {
      CheckRail(key, value);
      CheckZoneKeys(key, current);
      CheckAmounts(key, value);
    }
    return problems_;
  }

 private:
  std::string CurrentZone() {
    auto it = rows_.find("LastZone");
    if (it == rows_.end()) return content_.firstZone;
    if (!content_.Zone(it->second.text)) Fail("LastZone names no zone of the content: " + it->second.text);
    return it->second.text;
  }

  void CheckRail(const std::string& key, const e2e::SavedValue& value) {
    static const std::regex kSegment(R"((.+?)-.+-Segment (\d+))");
    std::smatch m;
    if (EndsWith(key, "-CurrentSegment")) {
      const ZoneFacts* zone = ZoneNamed(key, key.substr(0, key.size() - 15));
      const int frontier = std::stoi(value.text);
      if (zone && (frontier < 0 || frontier > zone->segments))
        Fail(key + " = " + value.text + ", outside 0 ... " + std::to_string(zone->segments));
    } else if (std::regex_match(key, m, kSegment)) {
      const ZoneFacts* zone = ZoneNamed(key, m[1]);
      if (!zone) return;
      const int index = std::stoi(m[2]), remaining = std::stoi(value.text);
      const int frontier = Int(zone->id + "-CurrentSegment", zone->startingSegment);
      if (index < frontier || index >= zone->segments)
        Fail(key + ": an unpaid segment outside the frontier " + std::to_string(frontier) + " ... " +
             std::to_string(zone->segments));
      if (remaining < 0 || remaining > zone->ironToBuild)
        Fail(key + " = " + value.text + ", outside 0 ... " + std::to_string(zone->ironToBuild));
    }
  }

  void CheckZoneKeys(const std::string& key, const std::string& current) {
    if (EndsWith(key, "-TrainPosition")) {
      // Written only while the train is on the current zone's rails; a zone the train has left keeps
      // its last position (on its transition rail), which is never read again. A position under a
      // zone past the current one would be a ride the save does not know of.
      const std::string zone = key.substr(0, key.size() - 14);
      if (content_.Index(zone) > content_.Index(current))
        Fail(key + ": a train position under a zone past the current one (" + current + ")");
      const auto d = Number(rows_.at(key));
      if (!d || !std::isfinite(*d) || *d < 0) Fail(key + " = " + rows_.at(key).text);
    } else if (EndsWith(key, "-Setup")) {
      ZoneNamed(key, key.substr(0, key.size() - 6));
    } else if (StartsWith(key, "TrainArrived-")) {
      ZoneNamed(key, key.substr(13, key.find('-', 13) - 13));
    }
  }

  void CheckAmounts(const std::string& key, const e2e::SavedValue& value) {
    const auto n = Number(value);
    if (StartsWith(key, "Currency-") && (!n || !std::isfinite(*n) || *n < 0))
      Fail(key + " = " + value.text + ": not a finite amount of 0 or more");
    if ((StartsWith(key, "Backpack-") || key == "TrainLoadedPassengers" || key == "TrainFaresOwed") && (!n || *n < 0))
      Fail(key + " = " + value.text + ": a negative count");
    if (StartsWith(key, "UpgradeLevel:")) {
      auto table = content_.upgradeLevels.find(key.substr(13));
      if (table == content_.upgradeLevels.end())
        Fail(key + ": no upgrade table of that type");
      else if (!n || *n < 0 || *n >= table->second)
        Fail(key + " = " + value.text + ", outside 0 ... " + std::to_string(table->second - 1));
    }
  }

  const ZoneFacts* ZoneNamed(const std::string& key, const std::string& id) {
    const ZoneFacts* zone = content_.Zone(id);
    if (!zone) Fail(key + ": no zone '" + id + "' in the content");
    return zone;
  }
  int Int(const std::string& key, int fallback) const {
    auto it = rows_.find(key);
    return it == rows_.end() ? fallback : std::stoi(it->second.text);
  }
  void Fail(std::string problem) { problems_.push_back(std::move(problem)); }

  const ContentFacts& content_;
  const e2e::SaveRows& rows_;
  std::vector<std::string> problems_;
};

}  // namespace kill_test
