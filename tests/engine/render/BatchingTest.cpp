// The CPU halves of the batched passes: what becomes one draw call and in which order.
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/HandlePool.h"
#include "engine/render/BillboardBatch.h"
#include "engine/render/InstanceBatcher.h"
#include "engine/render/QuadBatch2D.h"

namespace engine {
namespace {

// The translation lands in column 3 of the matrix, which is why the tests read positions back as
// matrix[3].
glm::mat4 At(float x, float y = 0.0f, float z = 0.0f) { return glm::translate(glm::mat4(1.0f), {x, y, z}); }

TEST(InstanceBatcher, EqualPairsShareOneGroupInSubmissionOrder) {
  const MeshId cube{0, 1}, sphere{1, 1};
  const MaterialId stone{0, 1}, gold{1, 1};
  InstanceBatcher b;
  // Even i adds a cube and odd i a sphere, with x = i. The pairs are interleaved on purpose, and a
  // rising x inside a group proves that submission order was kept.
  for (int i = 0; i < 6; ++i) b.Add(i % 2 ? sphere : cube, stone, At(float(i)));
  b.Add(cube, gold, At(100));
  b.BuildByPair();
  // Cube with stone holds 3 matrices, sphere with stone 3 and cube with gold 1. The order of the
  // groups themselves is left open.
  ASSERT_EQ(b.Groups().size(), 3u);
  int total = 0;
  for (const InstanceGroup& g : b.Groups()) {
    total += static_cast<int>(g.count);
    // Within a group the matrices keep the order they came in.
    for (std::uint32_t i = 1; i < g.count; ++i)
      EXPECT_LT(b.Matrices()[g.first + i - 1][3].x, b.Matrices()[g.first + i][3].x);
  }
  EXPECT_EQ(total, 7);
  EXPECT_EQ(b.Matrices().size(), 7u);
}

TEST(InstanceBatcher, MaterialsOfOneClassShareADrawAndEachInstanceCarriesItsColour) {
  const MeshId cube{0, 1}, sphere{1, 1};
  const MaterialId red{0, 1}, blue{1, 1}, glowing{2, 1};
  const glm::vec4 r(1, 0, 0, 1), bl(0, 0, 1, 0.5f), g(1, 1, 0, 1);
  InstanceBatcher b;
  b.Add(cube, red, 0, At(1, 2, 3), r);
  b.Add(cube, blue, 0, At(4), bl);
  b.Add(sphere, red, 0, At(5), r);
  b.Add(cube, glowing, 1, At(6), g);
  b.BuildByPair();
  // Class 0: the two cubes in one group, the sphere in another; class 1 on its own.
  ASSERT_EQ(b.Groups().size(), 3u);
  EXPECT_EQ(b.Groups()[0].count, 2u);
  EXPECT_EQ(b.Groups()[0].material, red);
  const glm::mat4& first = b.Matrices()[0];
  EXPECT_EQ(glm::vec3(first[3]), glm::vec3(1, 2, 3)) << "the translation stays";
  EXPECT_EQ(glm::vec4(first[0][3], first[1][3], first[2][3], first[3][3]), r) << "the bottom row is the colour";
  const glm::mat4& second = b.Matrices()[1];
  EXPECT_EQ(glm::vec4(second[0][3], second[1][3], second[2][3], second[3][3]), bl);
  EXPECT_EQ(b.Groups()[2].material, glowing);
}

TEST(InstanceBatcher, BackToFrontSortsFarFirstAndMergesOnlyNeighbours) {
  const MeshId m{0, 1};
  const MaterialId glassA{0, 1}, glassB{1, 1};
  InstanceBatcher b;
  b.Add(m, glassA, At(0, 0, -1));
  b.Add(m, glassB, At(0, 0, -5));
  b.Add(m, glassA, At(0, 0, -9));
  b.Add(m, glassA, At(0, 0, -8));
  // Seen from the origin the order becomes -9, -8, -5, -1. Blended surfaces need this order, so
  // equal pairs that are not neighbours after the sort must stay in separate groups.
  b.BuildBackToFront(glm::vec3(0));
  // -9 and -8 (A) merge; -5 (B) splits; -1 (A) is a new group.
  ASSERT_EQ(b.Groups().size(), 3u);
  EXPECT_EQ(b.Groups()[0].count, 2u);
  EXPECT_EQ(b.Groups()[1].material, glassB);
  EXPECT_FLOAT_EQ(b.Matrices()[0][3].z, -9.0f);
  EXPECT_FLOAT_EQ(b.Matrices()[3][3].z, -1.0f);
}

TEST(QuadBatch2D, BreaksRunsOnAThirdTextureOrAClipChangeOnly) {
  const TextureId font{0, 1}, icon{1, 1}, flag{2, 1};
  const Rect2D r{{0, 0}, {10, 10}};
  QuadBatch2D q;
  q.Add(Quad2D::FromRect(r, glm::vec4(1), font));
  q.Add(Quad2D::FromRect(r, glm::vec4(1), font));
  q.Add(Quad2D::FromRect(r, glm::vec4(1), icon));
  q.Add(Quad2D::FromRect(r, glm::vec4(1)));  // plain colour: no texture slot
  q.Add(Quad2D::FromRect(r, glm::vec4(1), font));
  q.Add(Quad2D::FromRect(r, glm::vec4(1), flag));  // a third texture: a new run
  Quad2D clipped = Quad2D::FromRect(r, glm::vec4(1), font);
  clipped.clip = Rect2D{{0, 0}, {5, 5}};
  q.Add(clipped);
  q.Add(clipped);
  clipped.clip = Rect2D{{3, 3}, {3, 9}};  // empty: nothing can show
  q.Add(clipped);
  ASSERT_EQ(q.Batches().size(), 3u);
  EXPECT_EQ(q.Batches()[0].quadCount, 5u);
  EXPECT_EQ(q.Batches()[0].textures[0], font);
  EXPECT_EQ(q.Batches()[0].textures[1], icon);
  EXPECT_EQ(q.Batches()[1].quadCount, 1u);
  EXPECT_EQ(q.Batches()[1].textures[0], flag);
  EXPECT_EQ(q.Batches()[2].quadCount, 2u);
  EXPECT_EQ(q.QuadCount(), 8u);
  // Each quad's vertices name the slot of its texture in its run.
  const std::uint8_t slots[] = {0, 0, 1, Batch2D::kNoTexture, 0, 0, 0, 0};
  for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(q.Vertices()[i * 4].slot, slots[i]) << i;
  // Corners keep their order and carry the uv rect's corners.
  EXPECT_EQ(q.Vertices()[2].position, glm::vec2(10, 10));
  EXPECT_EQ(q.Vertices()[2].uv, glm::vec2(1, 1));
}

TEST(BillboardBatch, QuadsFaceTheCameraAndDrawFarFirst) {
  // From (5, 3, 5) the billboard at (-3, 0, -3) is farthest, the one at the origin is next and the
  // one at (1, 0, 1) is nearest, which differs from the order they are added in.
  const glm::mat4 view = glm::lookAt(glm::vec3(5, 3, 5), glm::vec3(0), glm::vec3(0, 1, 0));
  BillboardBatch b;
  b.Add({0, 0, 0}, {2, 1}, 0.0f, glm::vec4(1), {});
  b.Add({-3, 0, -3}, {1, 1}, 0.7f, glm::vec4(1), {});
  b.Add({1, 0, 1}, {1, 1}, 0.0f, glm::vec4(1), TextureId{0, 1});
  b.Build(view);
  ASSERT_EQ(b.Vertices().size(), 12u);
  // A quad that faces the camera lies in a plane of constant view depth, so its four corners must
  // share one view-space z, rotated or not.
  for (std::size_t q = 0; q < 3; ++q) {
    const float z = (view * glm::vec4(b.Vertices()[q * 4].position, 1)).z;
    for (int i = 1; i < 4; ++i) EXPECT_NEAR((view * glm::vec4(b.Vertices()[q * 4 + i].position, 1)).z, z, 1e-4f);
  }
  // The far one (rotated) comes first; the unrotated 2x1 one keeps its width along view x.
  const glm::vec3 e0 = glm::vec3(view * glm::vec4(b.Vertices()[5].position - b.Vertices()[4].position, 0));
  // Vertices 4 and 5 start the second quad drawn, the 2x1 one at the origin. Its first edge was
  // transformed with w = 0, so the camera's translation does not enter into it.
  EXPECT_NEAR(e0.x, 2.0f, 1e-4f);
  EXPECT_NEAR(e0.y, 0.0f, 1e-4f);
  // The two farther billboards share the empty texture handle and form one run; the nearest has
  // its own texture and forms the second.
  ASSERT_EQ(b.Runs().size(), 2u);
  EXPECT_EQ(b.Runs()[0].quadCount, 2u);
}

TEST(HandlePool, StaleHandlesFindNothingEvenAfterReuse) {
  HandlePool<int, MeshId> pool;
  const MeshId a = pool.Add(1);
  EXPECT_EQ(pool.Get(MeshId{}), nullptr);
  ASSERT_TRUE(pool.Remove(a));
  EXPECT_FALSE(pool.Remove(a));
  // The new handle reuses the index of the removed one, so the index alone cannot tell them apart.
  // The old handle must still be refused, or it would silently reach the new value.
  const MeshId b = pool.Add(2);
  EXPECT_EQ(b.index, a.index);  // slot reused
  EXPECT_EQ(pool.Get(a), nullptr);
  ASSERT_NE(pool.Get(b), nullptr);
  EXPECT_EQ(*pool.Get(b), 2);
}

}  // namespace
}  // namespace engine
