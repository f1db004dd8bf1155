#pragma once
// Reads the analytics file the program writes beside a save: one JSON object per delivered event.
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace e2e {

// The events' names, in the order they were delivered.
inline std::vector<std::string> EventNames(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> names;
  const std::regex name("\"name\":\"([^\"]*)\"");
  for (std::string line; std::getline(in, line);)
    if (std::smatch m; std::regex_search(line, m, name)) names.push_back(m[1]);
  return names;
}

// The events' play times ("play", seconds of play of the installation), in the order delivered;
// an event without one reads as -1.
inline std::vector<double> EventPlayTimes(const std::string& path) {
  std::ifstream in(path);
  std::vector<double> play;
  const std::regex field("\"play\":([0-9.]+)");
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    play.push_back(std::regex_search(line, m, field) ? std::stod(m[1]) : -1.0);
  }
  return play;
}

}  // namespace e2e
