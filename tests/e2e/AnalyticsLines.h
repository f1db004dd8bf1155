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

}  // namespace e2e
