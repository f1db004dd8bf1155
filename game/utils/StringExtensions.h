#pragma once
// Small text tests.
#include <string_view>

namespace KobResources::KobUtils {

class StringExtensions {
 public:
  // Every character of b occurs somewhere in a (order and repetition ignored); true for empty b.
  static bool ContainsExt(std::string_view a, std::string_view b) {
    for (char c : b)
      if (a.find(c) == std::string_view::npos) return false;
    return true;
  }
  // Not empty and holding a character other than the blank (tabs and line breaks count).
  static bool HasCharacter(std::string_view text) { return text.find_first_not_of(' ') != std::string_view::npos; }
};

}  // namespace KobResources::KobUtils
