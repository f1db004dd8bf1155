#include "engine/physics/bullet/ShapeCache.h"

#include <algorithm>

#include "engine/physics/bullet/BulletConvert.h"

namespace engine {
namespace {

// Bullet rounds box corners by the margin; a tiny margin keeps trigger and query results exact
// to well under a millimetre. Box-box and sphere-box contacts use dedicated algorithms that do
// not need the margin for stability.
constexpr float kBoxMargin = 0.0005f;

// One shape after scaling, as plain numbers: the cache key and the recipe for the Bullet shape.
struct ScaledShape {
  ShapeKind kind;
  glm::vec3 center;
  glm::vec3 halfExtents;  // box
  float radius;           // sphere, capsule
  float cylinder;         // capsule: distance between the cap centres
};

ScaledShape Scale(const ShapeDesc& shape, glm::vec3 scale) {
  const ShapeDesc s = shape.Scaled(scale);
  ScaledShape out{s.kind, s.center, s.size * 0.5f, 0.0f, 0.0f};
  if (s.kind == ShapeKind::Sphere) out.radius = s.radius;
  if (s.kind == ShapeKind::Capsule) {
    out.radius = s.radius;
    out.cylinder = std::max(0.0f, s.height - 2.0f * out.radius);
  }
  return out;
}

void AppendKey(const ScaledShape& s, std::vector<float>& key) {
  key.push_back(static_cast<float>(s.kind));
  key.insert(key.end(), {s.center.x, s.center.y, s.center.z});
  if (s.kind == ShapeKind::Box) key.insert(key.end(), {s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  if (s.kind != ShapeKind::Box) key.insert(key.end(), {s.radius, s.cylinder});
}

std::unique_ptr<btCollisionShape> MakePrimitive(const ScaledShape& s) {
  switch (s.kind) {
    case ShapeKind::Box: {
      auto box = std::make_unique<btBoxShape>(ToBt(s.halfExtents));
      box->setMargin(kBoxMargin);
      return box;
    }
    case ShapeKind::Sphere:
      return std::make_unique<btSphereShape>(s.radius);
    case ShapeKind::Capsule:
      return std::make_unique<btCapsuleShape>(s.radius, s.cylinder);
  }
  return nullptr;
}

float InscribedRadius(const ScaledShape& s) {
  if (s.kind != ShapeKind::Box) return s.radius;
  return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
}

}  // namespace

struct ShapeCache::Entry {
  const Key* key = nullptr;
  int refs = 0;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::unique_ptr<btCompoundShape> compound;  // set when the body needs more than one child or an offset

  btCollisionShape* Shape() const { return compound ? compound.get() : children.front().get(); }
};

ShapeCache::ShapeCache() = default;

ShapeCache::~ShapeCache() = default;

ShapeCache::Entry* ShapeCache::Acquire(const std::vector<ShapeDesc>& shapes, glm::vec3 scale) {
  std::vector<ScaledShape> scaled;
  Key key;
  for (const ShapeDesc& s : shapes) {
    scaled.push_back(Scale(s, scale));
    AppendKey(scaled.back(), key);
  }
  auto [it, inserted] = entries_.try_emplace(std::move(key));
  if (inserted) {
    it->second = std::make_unique<Entry>();
    Entry& e = *it->second;
    e.key = &it->first;
    for (const ScaledShape& s : scaled) e.children.push_back(MakePrimitive(s));
    if (scaled.size() > 1 || scaled.front().center != glm::vec3(0.0f)) {
      e.compound = std::make_unique<btCompoundShape>(scaled.size() > 8);
      for (std::size_t i = 0; i < scaled.size(); ++i) {
        e.compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(scaled[i].center)),
                                  e.children[i].get());
      }
    }
  }
  ++it->second->refs;
  return it->second.get();
}

void ShapeCache::Release(Entry* entry) {
  if (entry == nullptr || --entry->refs > 0) return;
  entries_.erase(entries_.find(*entry->key));
}

btCollisionShape* ShapeCache::Shape(const Entry* entry) { return entry->Shape(); }

float ShapeCache::InscribedRadius(const std::vector<ShapeDesc>& shapes, glm::vec3 scale) {
  float r = 0.0f;
  for (const ShapeDesc& s : shapes) r = std::max(r, engine::InscribedRadius(Scale(s, scale)));
  return r;
}

}  // namespace engine
