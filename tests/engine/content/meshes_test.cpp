// Model files: tables of models, placed and mirrored parts, and what the renderers may name.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/library.h"

using namespace sky;

namespace {

// A gun written once, and a table of two crafts that place it as a mirrored pair, tinted.
const char* kModels = R"({
  "vars": {"HULL": "#e0e4ec"},
  "meshes": [
    {"name": "GUN", "parts": [
      {"shape": "cylinder", "axis": "z", "size": [0.2, 1, 0.2], "color": "#808080"},
      {"shape": "sphere", "position": [0, 0, 0.5], "size": 0.2, "emission": "#ff0000", "glow": 0.5}
    ]},
    {"repeat": {"columns": ["id", "span", "accent"],
                "rows": [["A", 2, "#ff0000"], ["B", 3, "#0000ff"]]},
     "object": {"name": "CRAFT_${id}", "parts": [
       {"name": "HULL", "shape": "box", "size": [0.6, 0.4, 2], "bevel": 0.05, "color": "${HULL}"},
       {"shape": "extrude", "points": [[0, 0.5], ["${span}", -0.4], [0, -0.6]], "size": [1, 0.1, 1],
        "mirror": "x", "color": "${accent}"},
       {"if": "${span > 2}", "shape": "mesh", "mesh": "GUN", "position": ["${span * 0.8}", 0, 0],
        "mirror": "x", "color": [0.5, 0.5, 0.5]}
     ]}}
  ]
})";

TEST(ModelFiles, TablesExpandAndPlacedModelsFlattenIntoMirroredTintedShapes) {
  content::Library lib;
  lib.addFile("meshes/crafts.json", kModels);
  lib.compileTemplates();
  for (const auto& e : lib.errors().errors()) ADD_FAILURE() << e.text();
  const content::MeshCatalogue& m = lib.meshes();
  EXPECT_EQ(m.names(), (std::vector<std::string>{"CRAFT_A", "CRAFT_B", "GUN"}));
  EXPECT_TRUE(m.knows("CRAFT_B") && m.knows("box") && !m.knows("CRAFT_C"));

  const MeshDesc* a = m.find("CRAFT_A");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->parts.size(), 2u) << "the gun is left out where span is 2";
  EXPECT_EQ(a->parts[0].bevel, 0.05f);
  EXPECT_EQ(a->parts[0].color, (Color{224 / 255.f, 228 / 255.f, 236 / 255.f, 1}));
  EXPECT_EQ(a->parts[1].points[1], Vec2(2, -0.4f));

  std::vector<MeshPartDesc> flat;
  ASSERT_TRUE(m.flatten("CRAFT_B", flat));
  // Hull, the wing and its mirror, then the gun's two parts on each side.
  ASSERT_EQ(flat.size(), 7u);
  EXPECT_EQ(flat[2].transform[0][0], -1.f) << "the mirrored wing";
  EXPECT_EQ(flat[1].color, (Color{0, 0, 1, 1}));
  for (size_t i = 3; i < 7; ++i) EXPECT_NE(flat[i].shape, MeshShape::Mesh);
  // The gun's barrel runs along z, at x = ±2.4, tinted by half.
  const MeshPartDesc& barrel = flat[3];
  EXPECT_NEAR(Vec3(barrel.transform * Vec4(0, 1, 0, 0)).z, 1, 1e-5f);
  EXPECT_NEAR(barrel.transform[3].x, 2.4f, 1e-5f);
  EXPECT_NEAR(flat[5].transform[3].x, -2.4f, 1e-5f);
  EXPECT_NEAR(barrel.color.r, 0.5f * 128 / 255.f, 1e-5f);
  EXPECT_EQ(flat[4].emission, (Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(flat[4].glow, 0.5f);
  EXPECT_FALSE(m.flatten("NOPE", flat));
}

// A renderer naming a model of the catalogue is sound; the same scene without the model file
// is not.
TEST(ModelFiles, RenderersMayNameModelsOfTheCatalogue) {
  const char* scene = R"({"scene": "S", "objects": [
    {"name": "CRAFT", "components": {"MeshRenderer": {"mesh": "CRAFT_B"}}},
    {"name": "ROCK", "components": {"MeshRenderer": {"mesh": "sphere"}}}]})";
  for (bool withModels : {true, false}) {
    SCOPED_TRACE(withModels);
    content::Library lib;
    if (withModels) lib.addFile("meshes/crafts.json", kModels);
    lib.addFile("scenes/s.json", scene);
    content::Diagnostics d;
    EXPECT_EQ(lib.validateAll(d), withModels ? 0u : 1u);
  }
}

}  // namespace
