/*
 * Generates the vertices and triangles of the built-in shapes, each fitting a unit cube about the
 * origin, and joins transformed shapes into composites. buildKitMesh picks a generator by name;
 * buildComposite runs it for each part and appends the result with shifted indices. Composite
 * recipes sit by name in one shared table, and their parts are not checked until they are built.
 * Indices are 16 bits wide, which limits the vertex count.
 */
#include "frontend/mesh_kit.h"

#include <cmath>
#include <map>

namespace sky::gfx {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a flat face (a convex polygon, counter-clockwise seen from outside) with its own normal.
void addFace(MeshData& m, std::initializer_list<Vec3> corners, std::initializer_list<Vec2> uvs) {
  // The first three corners give the normal, so they must not lie in one line; uvs needs an entry
  // for each corner.
  auto base = static_cast<uint16_t>(m.vertices.size());
  std::vector<Vec3> c(corners);
  std::vector<Vec2> t(uvs);
  Vec3 n = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
  for (size_t i = 0; i < c.size(); ++i) m.vertices.push_back({c[i], n, t[i]});
  // A fan from the first corner: with base 8, a quad gives 8, 9, 10 and 8, 10, 11.
  for (size_t i = 1; i + 1 < c.size(); ++i) {
    m.indices.push_back(base);
    m.indices.push_back(static_cast<uint16_t>(base + i));
    m.indices.push_back(static_cast<uint16_t>(base + i + 1));
  }
}

// Faces share no vertices, so edges stay sharp: 24 vertices, 36 indices. Reversing a corner list
// would turn its face inwards.
void buildBox(MeshData& m) {
  const float h = 0.5f;
  const Vec2 q0{0, 0}, q1{1, 0}, q2{1, 1}, q3{0, 1};
  addFace(m, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {q0, q3, q2, q1});  // back -z
  addFace(m, {{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}, {q1, q0, q3, q2});      // front +z
  addFace(m, {{-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}}, {q0, q3, q2, q1});      // top +y
  addFace(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {q0, q1, q2, q3});  // bottom
  addFace(m, {{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}, {q0, q3, q2, q1});      // right +x
  addFace(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}, {q1, q0, q3, q2});  // left
}

// Full height at -z, sloping down to nothing at +z.
void buildWedge(MeshData& m) {
  const float h = 0.5f;
  const Vec2 q0{0, 0}, q1{1, 0}, q2{1, 1}, q3{0, 1};
  addFace(m, {{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}, {q0, q1, q2, q3});  // bottom
  addFace(m, {{-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}}, {q0, q3, q2, q1});  // back
  addFace(m, {{-h, h, -h}, {-h, -h, h}, {h, -h, h}, {h, h, -h}}, {q3, q0, q1, q2});    // slope
  addFace(m, {{h, -h, -h}, {h, h, -h}, {h, -h, h}}, {q0, q3, q1});                     // right
  addFace(m, {{-h, -h, -h}, {-h, -h, h}, {-h, h, -h}}, {q1, q0, q2});                  // left
}

void buildQuad(MeshData& m) {
  const float h = 0.5f;
  // Faces -z, the way a flat picture faces a camera looking along +z.
  addFace(m, {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}}, {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
}

// Side of a cylinder (radius r0 at the bottom, r1 at the top) with smooth normals, and caps.
void buildRound(MeshData& m, int segments, float r0, float r1) {
  const float h = 0.5f;
  // The height is 1, so the radius difference is exactly the upward part: a cone from 0.5 to 0 has
  // a side running (-0.5, 1), at right angles to the normal (1, 0.5).
  const float slope = (r0 - r1);  // normal tilt for a cone
  // The extra column repeats the first position so that u reaches 1 at the seam instead of running
  // back to 0.
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    float c = std::cos(a), s = std::sin(a);
    Vec3 n = glm::normalize(Vec3{c, slope, s});
    float u = static_cast<float>(i) / static_cast<float>(segments);
    m.vertices.push_back({{r0 * c, -h, r0 * s}, n, {u, 0}});
    m.vertices.push_back({{r1 * c, h, r1 * s}, n, {u, 1}});
  }
  for (int i = 0; i < segments; ++i) {
    auto b = static_cast<uint16_t>(2 * i);
    // Counter-clockwise seen from outside.
    uint16_t tri[6] = {b,
                       static_cast<uint16_t>(b + 1),
                       static_cast<uint16_t>(b + 2),
                       static_cast<uint16_t>(b + 2),
                       static_cast<uint16_t>(b + 1),
                       static_cast<uint16_t>(b + 3)};
    m.indices.insert(m.indices.end(), tri, tri + 6);
  }
  // Caps need their own vertices for a straight normal; a cone's tip has radius 0 and gets none.
  auto cap = [&](float y, float r, bool up) {
    if (r <= 0) return;
    auto centre = static_cast<uint16_t>(m.vertices.size());
    Vec3 n{0, up ? 1.f : -1.f, 0};
    m.vertices.push_back({{0, y, 0}, n, {0.5f, 0.5f}});
    for (int i = 0; i <= segments; ++i) {
      float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
      m.vertices.push_back({{r * std::cos(a), y, r * std::sin(a)},
                            n,
                            {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int i = 0; i < segments; ++i) {
      auto a = static_cast<uint16_t>(centre + 1 + i), b = static_cast<uint16_t>(centre + 2 + i);
      m.indices.push_back(centre);
      // Both rims run the same way round, so the corners are swapped for one cap to make each face
      // outwards.
      m.indices.push_back(up ? b : a);
      m.indices.push_back(up ? a : b);
    }
  };
  cap(-h, r0, false);
  cap(h, r1, true);
}

// Rows run from the bottom pole (v = 0) to the top, and 12 slices by 8 stacks give 13 x 9 = 117
// vertices. The sphere is centred on the origin, so the normal is also the direction of the
// position.
void buildSphere(MeshData& m, int slices, int stacks) {
  for (int j = 0; j <= stacks; ++j) {
    float v = static_cast<float>(j) / static_cast<float>(stacks);
    float phi = kPi * v;
    for (int i = 0; i <= slices; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(slices);
      float th = 2 * kPi * u;
      Vec3 n{std::sin(phi) * std::cos(th), -std::cos(phi), std::sin(phi) * std::sin(th)};
      m.vertices.push_back({n * 0.5f, n, {u, v}});
    }
  }
  for (int j = 0; j < stacks; ++j)
    for (int i = 0; i < slices; ++i) {
      // b lies directly above a, one row of slices + 1 vertices further on.
      auto a = static_cast<uint16_t>(j * (slices + 1) + i);
      auto b = static_cast<uint16_t>(a + slices + 1);
      uint16_t tri[6] = {a,
                         b,
                         static_cast<uint16_t>(a + 1),
                         static_cast<uint16_t>(a + 1),
                         b,
                         static_cast<uint16_t>(b + 1)};
      m.indices.insert(m.indices.end(), tri, tri + 6);
    }
}

// Built on first use, so registering from another static initialiser works. std::less<> allows
// lookups by string_view without making a string.
std::map<std::string, std::vector<MeshPart>, std::less<>>& composites() {
  static std::map<std::string, std::vector<MeshPart>, std::less<>> table;
  return table;
}

}  // namespace

// Keep in step with the branches of buildKitMesh: ResourceTable::meshId accepts each name listed
// here.
const std::vector<std::string>& kitMeshNames() {
  static const std::vector<std::string> names{"box", "wedge", "cylinder", "cone", "sphere", "quad"};
  return names;
}

bool buildKitMesh(std::string_view name, MeshData& out) {
  out = {};
  if (name == "box")
    buildBox(out);
  else if (name == "wedge")
    buildWedge(out);
  else if (name == "quad")
    buildQuad(out);
  else if (name == "cylinder")
    buildRound(out, 12, 0.5f, 0.5f);
  else if (name == "cone")
    buildRound(out, 12, 0.5f, 0.f);
  else if (name == "sphere")
    buildSphere(out, 12, 8);
  else
    return false;
  return true;
}

// Unknown parts are reported in `error` and left out, so true means that something was built, not
// that every part was. Parts must name kit shapes; composites are not looked up here.
bool buildComposite(const std::vector<MeshPart>& parts, MeshData& out, std::string* error) {
  out = {};
  MeshData piece;
  for (const MeshPart& p : parts) {
    if (!buildKitMesh(p.mesh, piece)) {
      if (error) *error += (error->empty() ? "" : ", ") + ("unknown mesh \"" + p.mesh + "\"");
      continue;
    }
    // Checked before adding, so that base and the shifted indices fit in 16 bits.
    if (out.vertices.size() + piece.vertices.size() > 65535) {
      if (error) *error += (error->empty() ? "" : ", ") + std::string("too many vertices");
      break;
    }
    auto base = static_cast<uint16_t>(out.vertices.size());
    // Normals need the inverse transpose to stay upright under uneven scaling, so the transform
    // must be invertible. Doubling y turns a wedge's slope direction (0, -1, 1) into (0, -2, 1)
    // and its normal into (0, 0.5, 1), still at right angles.
    glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(p.transform)));
    for (const MeshVertex& v : piece.vertices)
      out.vertices.push_back(
          {Vec3(p.transform * Vec4(v.position, 1)), glm::normalize(normalMatrix * v.normal), v.uv});
    for (uint16_t i : piece.indices) out.indices.push_back(static_cast<uint16_t>(base + i));
  }
  return !out.vertices.empty();
}

// Registering a name again replaces its parts.
void registerCompositeMesh(std::string name, std::vector<MeshPart> parts) {
  composites()[std::move(name)] = std::move(parts);
}

// Map entries do not move when others are added, so the pointer stays valid, but registering the
// same name again changes what it points to.
const std::vector<MeshPart>* findCompositeMesh(std::string_view name) {
  auto it = composites().find(name);
  return it == composites().end() ? nullptr : &it->second;
}

}  // namespace sky::gfx
