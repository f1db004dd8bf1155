#pragma once
// Owns every btCollisionShape and hands out one instance per distinct (shapes, scale): a zone of
// thousands of equal blocks shares a single box. Entries are reference counted and freed when
// the last body lets go.
#include <map>
#include <memory>
#include <vector>

#include "engine/physics/BodyDesc.h"

class btCollisionShape;

namespace engine {

class ShapeCache {
 public:
  struct Entry;

  ShapeCache();
  ~ShapeCache();
  ShapeCache(const ShapeCache&) = delete;
  ShapeCache& operator=(const ShapeCache&) = delete;

  // The shapes must be valid (see ValidateBodyDesc). Scale is applied per axis: box sizes and
  // centres scale exactly; spheres take the largest axis, capsules X/Z for radius and Y for height.
  Entry* Acquire(const std::vector<ShapeDesc>& shapes, glm::vec3 scale);
  void Release(Entry* entry);
  static btCollisionShape* Shape(const Entry* entry);
  std::size_t Count() const { return entries_.size(); }

  // Radius of the largest sphere that fits the body around its origin, for continuous collision.
  static float InscribedRadius(const std::vector<ShapeDesc>& shapes, glm::vec3 scale);

 private:
  using Key = std::vector<float>;
  std::map<Key, std::unique_ptr<Entry>> entries_;
};

}  // namespace engine
