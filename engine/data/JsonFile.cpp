/*
 * Reads a whole file into memory and parses it as JSON, turning an open or syntax failure into one
 * error entry.
 */
#include "engine/data/JsonFile.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace engine {

bool ReadJsonFile(const std::string& path, const std::string& displayName, nlohmann::json& out,
                  std::vector<std::string>& errors) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errors.push_back(fmt::format("{}: cannot open file", displayName));
    return false;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  try {
    out = nlohmann::json::parse(text);
    return true;
  } catch (const nlohmann::json::parse_error& e) {
    // Turn the byte offset into a line and column a person can find.
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < e.byte && i < text.size(); ++i) {
      if (text[i] == '\n') {
        ++line;
        column = 1;
      } else {
        ++column;
      }
    }
    errors.push_back(fmt::format("{}:{}:{}: malformed JSON", displayName, line, column));
    return false;
  }
}

}  // namespace engine
