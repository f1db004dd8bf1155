#pragma once
// Turns an input script's JSON text into an InputScript, or into one error line. Used by
// InputScript::Parse and Load; not meant to be used on its own.
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "engine/input/InputScript.h"

namespace engine {

class InputScriptParser {
 public:
  explicit InputScriptParser(std::string_view fileName) : fileName_(fileName) {}

  std::optional<InputScript> Parse(std::string_view text, std::string& error) const;

 private:
  void ReadHeader(const nlohmann::json& root, InputScript& out) const;
  void ReadEntries(const nlohmann::json& list, InputScript& out) const;
  InputScriptEntry ReadEntry(const nlohmann::json& entry, int index) const;

  std::string fileName_;
};

}  // namespace engine
