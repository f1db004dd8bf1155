#pragma once
// The countries a name tag's flag can show, and the sprite code of each flag.
#include "engine/core/Reflect.h"

namespace Orvane {

enum class Country {
  None = 0,
  Argentina = 1,
  Brazil = 2,
  China = 3,
  England = 4,
  Italy = 5,
  Japan = 6,
  Portugal = 7,
  Russia = 8,
  Spain = 9,
  UnitedStates = 10
};

// "AR", "BR", ...; "BL" (a blank flag) for None and any value outside the list.
const char* FlagCode(Country country);

}  // namespace Orvane

template <>
struct engine::EnumNames<Orvane::Country> {
  static constexpr engine::EnumEntry entries[] = {
      {"None", 0},  {"Argentina", 1}, {"Brazil", 2}, {"China", 3}, {"England", 4},      {"Italy", 5},
      {"Japan", 6}, {"Portugal", 7},  {"Russia", 8}, {"Spain", 9}, {"UnitedStates", 10}};
};
