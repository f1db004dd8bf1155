#pragma once
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace engine {

// Reads and parses a JSON file; a missing file or a syntax error becomes one error line that
// names the file (and the line and column of a syntax error).
bool ReadJsonFile(const std::string& path, const std::string& displayName, nlohmann::json& out,
                  std::vector<std::string>& errors);

}  // namespace engine
