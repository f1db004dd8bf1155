#pragma once
// Names of scene objects.
#include <string>

namespace engine {
class Object;
}

namespace KobResources::KobUtils {

class SceneObjectExtensions {
 public:
  // The names from the root down to the object, joined by "/": "World/Zone/Rail".
  static std::string GetPath(const engine::Object& obj);
  // Always false in the running game (templates are never handed to game code as scene objects).
  static bool IsATemplate(const engine::Object& obj) { return false; }
  // The path's UTF-16 code units summed in single precision, plus x*100 + y*1000 + z*10000 of the
  // world position, as text, then the path's first and last characters (whole, so the text stays
  // valid UTF-8). Depends on the position,
  // and two objects can collide.
  static std::string GetUniqueID(const engine::Object& obj);
};

}  // namespace KobResources::KobUtils
