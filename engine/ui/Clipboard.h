#pragma once
// The system clipboard, for game code that must not talk to the platform itself. Without a video
// system (headless runs, tests) the text is kept in the process so it can still be read back.
#include <string>

namespace engine {

class Clipboard {
 public:
  static bool SetText(const std::string& text);  // false when the platform refused
  static std::string GetText();
};

}  // namespace engine
