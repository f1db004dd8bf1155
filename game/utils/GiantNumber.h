#pragma once
// Short texts for amounts too large for a label: 1234 -> "1.2K", 2.5e21 -> "2.5aK". Letters count
// blocks of 10^18 and stand between the digits and the suffix. Below 1000 (and for every negative
// number) the plain number is shown; not-a-number and the infinities get a plain word.
#include <array>
#include <string>

namespace KobResources::KobUtils {

class GiantNumber {
 public:
  static std::string Convert(double number);

  // "" then "a" to "z": the letters of the blocks of 10^18.
  static const std::array<std::string, 27> alphabet;

 private:
  static std::string Convert(double number, int iteration);
  static std::string Letters(int iteration);
};

}  // namespace KobResources::KobUtils
