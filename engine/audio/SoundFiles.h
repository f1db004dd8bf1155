#pragma once
// Where a named sound lives in the content (sounds/<name>.wav) and whether it is usable. Names are
// plain words, so a name from a content file can never point outside the sounds folder.
#include <string>
#include <string_view>

namespace engine {

class SoundFiles {
 public:
  static constexpr const char* kFolder = "sounds";

  // Letters, digits, '-' and '_' only; not empty.
  static bool ValidName(std::string_view name);
  static std::string Path(const std::string& contentDir, std::string_view name);
  // Empty when the sound can be played; otherwise what is wrong, naming the file.
  static std::string Problem(const std::string& contentDir, std::string_view name);
};

}  // namespace engine
