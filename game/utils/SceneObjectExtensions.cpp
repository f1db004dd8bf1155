/*
 * Builds text identifiers for scene objects from their path and world position.
 */
#include "game/utils/SceneObjectExtensions.h"

#include "engine/core/ObjectPath.h"

#include "engine/core/Object.h"
#include "game/utils/NumberText.h"

namespace KobResources::KobUtils {

std::string SceneObjectExtensions::GetPath(const engine::Object& obj) { return engine::ObjectPath(obj); }

std::string SceneObjectExtensions::GetUniqueID(const engine::Object& obj) {
  const std::string path = GetPath(obj);
  float sum = 0.0f;
  for (unsigned char c : path) sum += static_cast<float>(c);
  const glm::vec3 p = obj.GetTransform().Position();
  // Path "AB" at (1, 2, 0) gives 65 + 66 + 100 + 2000 = 2231, to which A and B are then appended.
  sum += p.x * 100.0f + p.y * 1000.0f + p.z * 10000.0f;
  std::string id = NumberText::Save(sum);
  if (!path.empty()) id += path.front(), id += path.back();
  return id;
}

}  // namespace KobResources::KobUtils
