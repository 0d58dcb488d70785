#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <map>

#include "frontend/mesh_kit.h"

using namespace sky::gfx;
using sky::MeshPartDesc;
using sky::MeshShape;
using sky::Vec2;
using sky::Vec3;

namespace {

// Every triangle index is in range, every normal is unit length, and every triangle winds
// counter-clockwise around its normal seen from outside.
void expectSound(const MeshData& m) {
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  for (uint16_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  for (const MeshVertex& v : m.vertices) EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
  for (size_t t = 0; t < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
    EXPECT_GE(glm::dot(glm::cross(b.position - a.position, c.position - a.position), a.normal),
              -1e-6f)
        << "triangle " << t / 3;
    EXPECT_EQ(a.normal, b.normal) << "one normal per face";
  }
}

// A closed surface: every edge is shared by exactly two triangles, in opposite directions.
void expectClosed(const MeshData& m) {
  std::map<std::pair<std::tuple<float, float, float>, std::tuple<float, float, float>>, int> edges;
  auto key = [](Vec3 p) {
    auto r = [](float f) { return std::round(f * 1e4f) / 1e4f; };
    return std::tuple<float, float, float>(r(p.x), r(p.y), r(p.z));
  };
  for (size_t t = 0; t < m.indices.size(); t += 3)
    for (int k = 0; k < 3; ++k) {
      auto a = key(m.vertices[m.indices[t + k]].position);
      auto b = key(m.vertices[m.indices[t + (k + 1) % 3]].position);
      if (a == b) continue;
      ++edges[{a, b}];
    }
  for (const auto& [e, n] : edges) {
    EXPECT_EQ(n, 1) << "edge used twice the same way";
    EXPECT_EQ(edges.count({e.second, e.first}), 1u) << "open edge";
  }
}

// Volume by the divergence theorem (positive when the faces point outward).
float volume(const MeshData& m) {
  float v = 0;
  for (size_t t = 0; t < m.indices.size(); t += 3)
    v += glm::dot(m.vertices[m.indices[t]].position,
                  glm::cross(m.vertices[m.indices[t + 1]].position,
                             m.vertices[m.indices[t + 2]].position)) /
         6.f;
  return v;
}

MeshPartDesc part(MeshShape s) {
  MeshPartDesc p;
  p.shape = s;
  return p;
}

}  // namespace

TEST(MeshKit, EveryKitMeshIsSoundInsideTheUnitCube) {
  for (const std::string& name : sky::kitMeshNames()) {
    SCOPED_TRACE(name);
    MeshData m;
    ASSERT_TRUE(buildKitMesh(name, m));
    expectSound(m);
    for (const MeshVertex& v : m.vertices)
      for (int k = 0; k < 3; ++k) EXPECT_LE(std::abs(v.position[k]), 0.5f + 1e-5f);
    if (name == "quad") continue;
    expectClosed(m);
    EXPECT_GT(volume(m), 0.f) << "faces point outward";
  }
  MeshData m;
  EXPECT_FALSE(buildKitMesh("teapot", m));
  EXPECT_TRUE(m.vertices.empty());
}

// The grown shapes: each closed, outward and of the volume its parameters give.
TEST(MeshKit, BevelledLathedAndExtrudedShapesAreClosedSolidsOfTheirVolume) {
  struct Case {
    const char* what;
    MeshPartDesc p;
    float volume, tolerance;
  };
  MeshPartDesc bevelled = part(MeshShape::Box);
  bevelled.size = {2, 1, 3};
  bevelled.bevel = 0.2f;
  // A chamfered box: the core, a slab on each face, a prism on each edge, a tetrahedron on each
  // corner.
  const float b = 0.2f;
  const Vec3 core = bevelled.size - Vec3(2 * b);
  const float chamfered = core.x * core.y * core.z +
                          2 * b * (core.x * core.y + core.y * core.z + core.x * core.z) +
                          4 * (b * b / 2) * (core.x + core.y + core.z) + 8 * (b * b * b / 6);
  MeshPartDesc cylinder = part(MeshShape::Lathe);
  cylinder.points = {{1, 0}, {1, 2}};  // radius 1, height 2, 64 sides
  cylinder.segments = 64;
  MeshPartDesc ring = part(MeshShape::Lathe);
  ring.points = {{2, -0.5f}, {3, -0.5f}, {3, 0.5f}, {2, 0.5f}};  // a square ring section
  ring.closed = true;
  ring.segments = 64;
  MeshPartDesc gem = part(MeshShape::Lathe);
  gem.points = {{0, 1}, {1, 0}, {0, -1}};  // given top to bottom: still outward
  gem.segments = 4;
  MeshPartDesc wing = part(MeshShape::Extrude);
  // An L-shaped (concave) outline, 0.5 thick, given clockwise.
  wing.points = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  wing.size = {1, 0.5f, 1};
  MeshPartDesc chamferedWing = wing;
  chamferedWing.bevel = 0.1f;
  const Case cases[] = {
      {"bevelled box", bevelled, chamfered, 0.01f},
      {"lathe cylinder", cylinder, 2 * 3.14159f, 0.02f},
      {"closed ring", ring, 3.14159f * (9 - 4), 0.05f},
      {"four-sided gem", gem, 4.f / 3.f, 0.001f},
      {"concave outline", wing, 1.5f, 1e-4f},
      {"bevelled outline", chamferedWing, 1.5f, 0.15f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MeshData m;
    std::string error;
    ASSERT_TRUE(appendPart(c.p, m, &error)) << error;
    expectSound(m);
    expectClosed(m);
    EXPECT_NEAR(volume(m), c.volume, c.volume * c.tolerance);
  }
  // The bevel makes the chamfer faces: more faces than a plain box, still inside its size.
  MeshData m;
  appendPart(bevelled, m);
  EXPECT_EQ(m.indices.size() / 3, (6 + 12) * 2 + 8u);
}

// Parts are placed, coloured and mirrored; a mirrored part keeps its faces outward.
TEST(MeshKit, ModelsMergePlacedColouredAndMirroredParts) {
  MeshPartDesc right = part(MeshShape::Wedge);
  right.transform = glm::translate(sky::Mat4(1), {2, 0, 0});
  right.color = {1, 0, 0, 1};
  right.emission = {0, 0.5f, 0, 1};
  right.glow = 0.25f;
  MeshPartDesc left = right;
  left.transform = glm::scale(sky::Mat4(1), {-1, 1, 1}) * right.transform;
  MeshPartDesc bad = part(MeshShape::Extrude);  // no outline
  std::string error;
  MeshData m;
  ASSERT_TRUE(buildModel({right, bad, left}, m, &error));
  EXPECT_NE(error.find("part 1"), std::string::npos) << error;
  expectSound(m);
  expectClosed(m);
  MeshData one;
  buildKitMesh("wedge", one);
  ASSERT_EQ(m.vertices.size(), 2 * one.vertices.size());
  EXPECT_NEAR(volume(m), 2 * volume(one), 1e-4f);
  for (size_t i = 0; i < m.vertices.size(); ++i) {
    const MeshVertex& v = m.vertices[i];
    EXPECT_EQ(v.color, Vec3(1, 0, 0));
    EXPECT_EQ(v.emission, Vec3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(v.glow, 0.25f);
    EXPECT_NEAR(std::abs(v.position.x), 2, 0.5f + 1e-5f);
    EXPECT_EQ(v.position.x > 0, i < one.vertices.size());
  }
  EXPECT_FALSE(buildModel({bad}, m));

  registerModel("TEST_CRAFT", {right, left});
  ASSERT_NE(findModel("TEST_CRAFT"), nullptr);
  EXPECT_EQ(findModel("TEST_CRAFT")->size(), 2u);
  EXPECT_EQ(findModel("NONE"), nullptr);
}

// Too many parts for one mesh's 16-bit indices: the part that does not fit is refused whole.
TEST(MeshKit, AModelBeyondTheVertexLimitIsCutAtAWholePart) {
  MeshPartDesc ball = part(MeshShape::Sphere);
  ball.segments = 64;
  ball.rings = 32;
  std::vector<MeshPartDesc> parts(16, ball);
  MeshData m;
  std::string error;
  EXPECT_TRUE(buildModel(parts, m, &error));
  EXPECT_NE(error.find("too many vertices"), std::string::npos);
  MeshData single;
  appendPart(ball, single);
  EXPECT_EQ(m.vertices.size() % single.vertices.size(), 0u);
  EXPECT_LE(m.vertices.size(), 65535u);
}
