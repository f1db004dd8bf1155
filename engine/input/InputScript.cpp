/*
 * Offers two ways to an InputScript: Load reads a whole file in binary mode, so its bytes arrive
 * unchanged, and passes them to Parse, which gives the work to a throwaway InputScriptParser
 * carrying the name for messages.
 */
#include "engine/input/InputScript.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/input/InputScriptParser.h"

namespace engine {

std::optional<InputScript> InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "input script '" + path + "': cannot open the file: " + std::strerror(errno);
    return std::nullopt;
  }
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path, error);
}

std::optional<InputScript> InputScript::Parse(std::string_view text, std::string_view fileName, std::string& error) {
  return InputScriptParser(fileName).Parse(text, error);
}

}  // namespace engine
