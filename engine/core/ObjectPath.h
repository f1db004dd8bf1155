#pragma once
// "Root/Child/Leaf": how error messages name an object.
#include <string>

#include "engine/core/Object.h"

namespace engine {

inline std::string ObjectPath(const Object& object) {
  std::string path = object.Name();
  for (const Object* o = object.Parent(); o; o = o->Parent()) path = o->Name() + "/" + path;
  return path;
}

}  // namespace engine
