/*
 * Checks that buildKitMesh yields indexed triangles within a unit cube, with unit normals facing
 * outwards, and that buildComposite joins transformed kit meshes while reporting unknown names.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "frontend/mesh_kit.h"

using namespace sky::gfx;

TEST(MeshKit, EveryKitMeshIsClosedAroundTheOriginWithOutwardNormals) {
  for (const std::string& name : kitMeshNames()) {
    SCOPED_TRACE(name);
    MeshData m;
    ASSERT_TRUE(buildKitMesh(name, m));
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Has to be an ASSERT: the loop over triangles below indexes the vertices with these values.
    for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const MeshVertex& v : m.vertices) {
      EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(v.position[k]), 0.5f + 1e-5f);
    }
    // A flat quad encloses no inside point to measure from.
    if (name == "quad") continue;
    // Each triangle's normal points away from the inside (the shapes are convex and hold the
    // point slightly below the centre, inside even for the wedge).
    const sky::Vec3 inside{0, -0.2f, -0.2f};
    for (size_t t = 0; t < m.indices.size(); t += 3) {
      const MeshVertex& a = m.vertices[m.indices[t]];
      EXPECT_GT(glm::dot(a.normal, a.position - inside), -1e-4f) << "triangle " << t / 3;
    }
  }
}

TEST(MeshKit, UnknownNamesFailAndCompositesMergeTheirParts) {
  MeshData m;
  EXPECT_FALSE(buildKitMesh("teapot", m));
  EXPECT_TRUE(m.vertices.empty());

  MeshData box;
  buildKitMesh("box", box);
  std::vector<MeshPart> parts{{"box", glm::translate(sky::Mat4(1), {2, 0, 0})},
                              {"teapot", sky::Mat4(1)},
                              {"box", glm::scale(sky::Mat4(1), {1, 1, 3})}};
  std::string error;
  // One unknown part does not spoil the composite: it is left out and named in `error`, and the
  // two boxes are still merged.
  ASSERT_TRUE(buildComposite(parts, m, &error));
  EXPECT_NE(error.find("teapot"), std::string::npos);
  ASSERT_EQ(m.vertices.size(), 2 * box.vertices.size());
  EXPECT_FLOAT_EQ(m.vertices[0].position.x, box.vertices[0].position.x + 2);
  // The second box's indices point at its own vertices.
  EXPECT_EQ(m.indices[box.indices.size()], box.indices[0] + box.vertices.size());
  // With no part that can be built, the whole composite fails.
  EXPECT_FALSE(buildComposite({{"teapot", sky::Mat4(1)}}, m));

  registerCompositeMesh("TEST_CRAFT", parts);
  ASSERT_NE(findCompositeMesh("TEST_CRAFT"), nullptr);
  // Registration keeps the part list as given, so the unknown teapot still counts.
  EXPECT_EQ(findCompositeMesh("TEST_CRAFT")->size(), 3u);
  EXPECT_EQ(findCompositeMesh("NONE"), nullptr);
}
