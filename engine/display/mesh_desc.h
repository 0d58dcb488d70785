// What a model is made of: shaped parts of the mesh kit placed in the model's space, each with
// its own colour and glow. The content files describe models this way (content/meshes/); the
// front end turns the parts into one flat-shaded mesh per model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace sky {

/// The shapes of the mesh kit a part can take.
enum class MeshShape : int32_t {
  Box = 0,   // `size` box about the origin, edges chamfered by `bevel`
  Wedge,     // ramp from its front (+z) bottom edge up to full height at the back
  Cylinder,  // along y, `segments` flat sides
  Cone,      // along y, apex up
  Sphere,    // `segments` around, `rings` from pole to pole
  Quad,      // 1 × 1 in the x-y plane facing -z
  Lathe,     // profile `points` (radius, height) turned about y
  Extrude,   // outline `points` (x, z) seen from above, `size.y` thick, rim chamfered by `bevel`
  Mesh,      // another model of the catalogue, by `mesh`
};

/// Copies of a part mirrored across the model's centre planes (x = 0: a left and right pair).
enum class MeshMirror : int32_t { None = 0, X, Z, XZ };
const char* const* meshMirrorNames();
inline constexpr int kMeshMirrorCount = 4;

/// Names of the shapes as content files write them ("box", "wedge", ...), in enum order.
const char* const* meshShapeNames();
inline constexpr int kMeshShapeCount = 9;

/// Mesh names a MeshRenderer may use without a model file: "box", "wedge", "cylinder", "cone",
/// "sphere", "quad" (each the unit shape of that name).
const std::vector<std::string>& kitMeshNames();
bool isKitMesh(std::string_view name);

/// Signed area of a closed polygon (positive when counter-clockwise in its own x-y axes).
float signedArea(const std::vector<Vec2>& polygon);

/// One part of a model.
struct MeshPartDesc {
  MeshShape shape = MeshShape::Box;
  /// Box, wedge, round shapes and quad: extent along x, y and z. Extrude: y is the thickness.
  Vec3 size{1, 1, 1};
  /// Width of the chamfer on a box's edges or on an extrusion's top and bottom rim.
  float bevel = 0;
  /// Flat sides around the axis of cylinders, cones, spheres and lathes.
  int32_t segments = 12;
  /// Bands of a sphere from pole to pole.
  int32_t rings = 6;
  /// Lathe profile (radius, height) from bottom to top, or extrusion outline (x, z).
  std::vector<Vec2> points;
  /// The lathe profile is a closed loop (a ring, not touching the axis).
  bool closed = false;
  /// Mesh: the model placed by this part.
  std::string mesh;
  /// Placement of the part in the model (applied to the shape's own geometry).
  Mat4 transform{1};
  /// Mirrored copies the part adds (after its placement).
  MeshMirror mirror = MeshMirror::None;
  Color color{1, 1, 1, 1};
  /// Light the part gives off by itself (cores, engines, lamps).
  Color emission{0, 0, 0, 1};
  /// How much of the renderer's own emission (hit flashes) the part takes, 0..1.
  float glow = 1;
};

/// A named model: its parts in drawing order.
struct MeshDesc {
  std::string name;
  std::vector<MeshPartDesc> parts;
};

}  // namespace sky
