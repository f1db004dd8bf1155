#pragma once
// The developer actions a key can ask for, and a key bound to one.
#include <string>

#include "engine/core/Reflect.h"

namespace Orvane {

enum class Hack { MoreLives = 0, MoreCurrency = 1, SkipLevel = 2, Win = 3, Lose = 4, StartTutorial = 5 };

const char* HackName(Hack hack);

struct HackKeyMapping {
  Orvane::Hack Hack = Orvane::Hack::MoreLives;
  std::string InputKeyCode;  // a key name as input scripts write it ("F4", "1")
  void Reflect(engine::Visitor& v) {
    v("Hack", Hack);
    v("InputKeyCode", InputKeyCode);
  }
};

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::Hack> {
  static constexpr engine::EnumEntry entries[] = {{"MoreLives", 0}, {"MoreCurrency", 1}, {"SkipLevel", 2},
                                                  {"Win", 3},       {"Lose", 4},         {"StartTutorial", 5}};
};
