/*
 * Holds the name tables that tie enum values to the words content files use, the list of built-in
 * meshes, and a polygon area helper.
 */
#include "engine/display/mesh_desc.h"

#include <algorithm>

namespace sky {

const char* const* meshShapeNames() {
  // Indexed by MeshShape value, so the order must follow the enum.
  static const char* const names[kMeshShapeCount] = {"box",  "wedge", "cylinder", "cone", "sphere",
                                                     "quad", "lathe", "extrude",  "mesh"};
  return names;
}

const char* const* meshMirrorNames() {
  static const char* const names[kMeshMirrorCount] = {"none", "x", "z", "xz"};
  return names;
}

const std::vector<std::string>& kitMeshNames() {
  static const std::vector<std::string> names{"box", "wedge", "cylinder", "cone", "sphere", "quad"};
  return names;
}

bool isKitMesh(std::string_view name) {
  const auto& kit = kitMeshNames();
  return std::find(kit.begin(), kit.end(), name) != kit.end();
}

// Shoelace sum; the modulo joins the last point to the first. The square (0,0), (1,0), (1,1),
// (0,1) sums to 2 and gives 1.
float signedArea(const std::vector<Vec2>& p) {
  float a = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& u = p[i];
    const Vec2& w = p[(i + 1) % p.size()];
    a += u.x * w.y - w.x * u.y;
  }
  return a * 0.5f;
}

}  // namespace sky
