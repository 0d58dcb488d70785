// The mesh kit: small low-poly meshes generated in code, and composites built from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sky::gfx {

/// One vertex of a kit mesh.
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
};

/// Triangles of a mesh (counter-clockwise seen from outside), centred on the origin.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

/// One piece of a composite: a kit mesh placed by a matrix.
struct MeshPart {
  std::string mesh;
  Mat4 transform{1};
};

/// Names of the generated meshes: "box", "wedge", "cylinder", "cone", "sphere", "quad".
const std::vector<std::string>& kitMeshNames();

/// Builds a generated mesh by name; false (and `out` empty) for an unknown name.
/// Sizes: box, sphere, cylinder and cone fit the unit cube around the origin (y is the axis of
/// cylinder and cone, apex up); the wedge rises from its front (+z) edge to full height at the
/// back; the quad is 1 × 1 in the x-y plane facing -z.
bool buildKitMesh(std::string_view name, MeshData& out);

/// Merges kit meshes placed by their matrices into one mesh; unknown parts are skipped and named
/// in `error`. False when no part could be built.
bool buildComposite(const std::vector<MeshPart>& parts, MeshData& out,
                    std::string* error = nullptr);

/// Registers a composite model under a name the mesh renderers can use (replaces an older one).
void registerCompositeMesh(std::string name, std::vector<MeshPart> parts);
/// Parts of a registered composite, or nullptr.
const std::vector<MeshPart>* findCompositeMesh(std::string_view name);

}  // namespace sky::gfx
