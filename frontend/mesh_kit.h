// The mesh kit: flat-shaded low-poly shapes generated in code (boxes with bevelled edges, wedges,
// round shapes with flat sides, lathed profiles, extruded outlines), and models merged from them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/display/mesh_desc.h"

namespace sky::content {
class MeshCatalogue;
}

namespace sky::gfx {

/// One vertex of a kit mesh. Colour and glow sit together so that they read as one vec4.
struct MeshVertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec3 color{1, 1, 1};
  /// Share of the renderer's emission the vertex takes.
  float glow = 1;
  Vec3 emission{0, 0, 0};
};

/// Triangles of a mesh (counter-clockwise seen from outside). Every face has its own vertices and
/// one normal, so faces are lit flat.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint16_t> indices;
};

/// Builds a kit shape by name ("box", "wedge", "cylinder", "cone", "sphere", "quad"); false (and
/// `out` empty) for an unknown name. Sizes: box, sphere, cylinder and cone fit the unit cube
/// around the origin (y is the axis of cylinder and cone, apex up); the wedge rises from its
/// front (+z) edge to full height at the back; the quad is 1 × 1 in the x-y plane facing -z.
bool buildKitMesh(std::string_view name, MeshData& out);

/// Appends one part (any shape but "mesh"), placed by its transform and coloured. False with
/// `error` when the part cannot be built (bad points, too many vertices).
bool appendPart(const MeshPartDesc& part, MeshData& out, std::string* error = nullptr);

/// Merges parts into one mesh. Parts that cannot be built are skipped and named in `error`;
/// false when nothing could be built.
bool buildModel(const std::vector<MeshPartDesc>& parts, MeshData& out,
                std::string* error = nullptr);

/// Registers a model under a name the mesh renderers can use (replaces an older one). The parts
/// are basic shapes (no "mesh" parts).
void registerModel(std::string name, std::vector<MeshPartDesc> parts);
/// Registers every model of a content catalogue.
void registerModels(const content::MeshCatalogue& catalogue);
/// Parts of a registered model, or nullptr.
const std::vector<MeshPartDesc>* findModel(std::string_view name);

}  // namespace sky::gfx
