#pragma once
// Content rules of the zone chain, run by --validate over every zone template: each zone needs a
// rail spline (the rail spawner and the train ride on it), a Next that is a zone template, an ID
// no other zone template uses (it prefixes the zone's saved keys), and every station it holds
// inside its own trigger volume (a station outside it would be reached by a train of no zone).
#include <string>
#include <vector>

#include "engine/data/ContentLibrary.h"

namespace Orvane {

class ZoneChainCheck {
 public:
  static void Run(engine::ContentLibrary& library, std::vector<std::string>& errors);
};

}  // namespace Orvane
