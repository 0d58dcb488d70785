#include "engine/display/mesh_desc.h"

#include <algorithm>

namespace sky {

const char* const* meshShapeNames() {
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

}  // namespace sky
