#pragma once
// Primitive meshes built in code, so the game needs no model files. Every mesh is centred on the
// origin (Plane and Quad lie in their plane through it), has outward normals and counter-clockwise
// triangles seen from outside. Sizes are in world units; UV (0,0) is the top-left of the image.
#include <glm/glm.hpp>

#include "engine/render/MeshData.h"

namespace engine {

class MeshBuilder {
 public:
  // Box with flat faces; each face maps the whole texture.
  static MeshData Cube(const glm::vec3& size);
  static MeshData Cube(float size) { return Cube(glm::vec3(size)); }

  // Box whose edges and corners are cut at 45 degrees by `bevel` (clamped to just under half
  // the smallest side); a bevel of zero gives Cube.
  static MeshData BevelledBlock(const glm::vec3& size, float bevel);

  // Upright along Y, smooth sides, flat caps. segments >= 3.
  static MeshData Cylinder(float radius, float height, int segments);

  // rings (latitude bands) >= 2, segments (longitude) >= 3.
  static MeshData Sphere(float radius, int rings, int segments);

  // Upright along Y; height is the full height including both caps (at least 2 * radius).
  static MeshData Capsule(float radius, float height, int segments);

  // Horizontal grid in XZ facing +Y, divisions x divisions cells (>= 1).
  static MeshData Plane(float width, float depth, int divisions);

  // Rectangle in XY facing +Z (towards a default camera looking down -Z).
  static MeshData Quad(float width, float height);
};

}  // namespace engine
