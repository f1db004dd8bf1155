#pragma once
// A content rule across the zone templates: a terrain saves under its object name, so two
// terrains with one name anywhere in the zone templates would share one save. Run by --validate.
#include <string>
#include <vector>

#include "engine/data/ContentLibrary.h"

namespace Orvane {

class ZoneTemplateCheck {
 public:
  static void Run(engine::ContentLibrary& library, std::vector<std::string>& errors);
};

}  // namespace Orvane
