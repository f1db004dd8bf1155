#pragma once
// A level of the multi-scene family: the name of its scene in the build list. An empty name in a
// chapter slot means: draw the level from the random pool.
#include <string>

#include "engine/core/Reflect.h"

namespace Orvane::LevelManagement::Multiscene {

struct SceneString {
  std::string SceneName;
  void Reflect(engine::Visitor& v) { v("SceneName", SceneName); }
};

}  // namespace Orvane::LevelManagement::Multiscene
