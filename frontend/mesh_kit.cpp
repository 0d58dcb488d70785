/*
 * Turns part descriptions into flat-shaded triangle meshes and keeps a table of named models made
 * of such parts. appendPart picks a shape generator, which works out the corners of each face in
 * the shape's own space and hands them to a PartBuilder; that places them by the part's transform,
 * settles normal and winding, and appends to the caller's MeshData. Generators need not care about
 * winding, but they must give an outward direction with each face. A part that fails leaves the
 * mesh as it was, so buildModel can skip it and go on.
 */
#include "frontend/mesh_kit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/content/meshes.h"

namespace sky::gfx {
namespace {

constexpr float kPi = 3.14159265358979f;
// Shared tolerance: corners closer than this count as one, and a shorter edge or normal is treated
// as having no direction.
constexpr float kEps = 1e-6f;

// Writes the faces of one part into a mesh: corners are given in the shape's own space and placed
// by the part's transform; each face gets one normal, oriented away from the solid.
class PartBuilder {
 public:
  // The extent is kept above zero because uv divides by it and a shape may be flat along an axis.
  PartBuilder(MeshData& out, const MeshPartDesc& p, Vec3 lo, Vec3 hi)
      : out_(out), p_(p), lo_(lo), extent_(glm::max(hi - lo, Vec3(kEps))) {
    // Directions go through the inverse transpose: under uneven scaling the transform itself would
    // tilt them off the face.
    normalMatrix_ = glm::transpose(glm::inverse(glm::mat3(p.transform)));
  }

  // A flat convex polygon (corners in order, either winding); `outward` points away from the
  // solid in shape space.
  void face(const std::vector<Vec3>& corners, Vec3 outward) {
    // Quads that touch the axis of a cone or sphere have two equal corners; merging them leaves a
    // triangle, and a face with fewer than three corners left is dropped silently.
    std::vector<Vec3> c = dedupe(corners);
    if (c.size() < 3) return;
    std::vector<uint32_t> tris;
    // A fan from corner 0, which is right for convex faces only: four corners give 0,1,2 and
    // 0,2,3.
    for (uint32_t i = 1; i + 1 < c.size(); ++i) tris.insert(tris.end(), {0, i, i + 1});
    polygon(c, tris, outward);
  }

  // A flat polygon already cut into triangles (indices into `corners`).
  void polygon(const std::vector<Vec3>& corners, const std::vector<uint32_t>& tris, Vec3 outward) {
    if (corners.size() < 3 || tris.empty()) return;
    // Indices are 16 bits wide. The face is refused before anything of it is written, and the flag
    // tells appendPart to take back the part's earlier faces.
    if (out_.vertices.size() + corners.size() > 65535) {
      overflow = true;
      return;
    }
    std::vector<Vec3> placed(corners.size());
    for (size_t i = 0; i < corners.size(); ++i)
      placed[i] = Vec3(p_.transform * Vec4(corners[i], 1));
    // Newell's normal of the placed polygon, turned to agree with the placed outward direction.
    Vec3 n(0);
    // Summing over all edges, unlike a cross product at one corner, also copes with concave
    // outlines and flat corners. The sum's length is twice the area, so the check below drops
    // faces that have next to none.
    for (size_t i = 0; i < placed.size(); ++i) {
      const Vec3& a = placed[i];
      const Vec3& b = placed[(i + 1) % placed.size()];
      n += Vec3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    float len = glm::length(n);
    if (len < kEps) return;
    n /= len;
    // Only the sign of this product matters, so `outward` need not have unit length.
    if (glm::dot(n, normalMatrix_ * outward) < 0) n = -n;
    // Must be read before the new vertices go in: the triangle indices count from the face's first
    // vertex.
    auto base = static_cast<uint16_t>(out_.vertices.size());
    const Vec3 emission(p_.emission.r, p_.emission.g, p_.emission.b);
    const Vec3 color(p_.color.r, p_.color.g, p_.color.b);
    for (size_t i = 0; i < corners.size(); ++i)
      out_.vertices.push_back({placed[i], n, uv(corners[i], outward), color, p_.glow, emission});
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      uint32_t a = tris[t], b = tris[t + 1], c = tris[t + 2];
      // Counter-clockwise seen from outside.
      bool ccw = glm::dot(glm::cross(placed[b] - placed[a], placed[c] - placed[a]), n) >= 0;
      // Tested against the final normal, so corners given in either winding and transforms that
      // mirror the part still end up counter-clockwise.
      if (!ccw) std::swap(b, c);
      out_.indices.insert(out_.indices.end(),
                          {static_cast<uint16_t>(base + a), static_cast<uint16_t>(base + b),
                           static_cast<uint16_t>(base + c)});
    }
  }

  bool overflow = false;

 private:
  // Compares each corner with the last one kept; since the outline is a loop, corners at the end
  // that meet the first one go as well.
  static std::vector<Vec3> dedupe(const std::vector<Vec3>& c) {
    std::vector<Vec3> out;
    for (const Vec3& p : c)
      if (out.empty() || glm::length(p - out.back()) > kEps) out.push_back(p);
    while (out.size() > 1 && glm::length(out.front() - out.back()) <= kEps) out.pop_back();
    return out;
  }

  // Texture coordinates projected along the face's main axis over the shape's extent.
  Vec2 uv(Vec3 p, Vec3 outward) const {
    // Measured in shape space before the transform, so moving or turning a part does not shift its
    // texture. A face pointing along y takes its coordinates from x and z.
    Vec3 t = (p - lo_) / extent_;
    Vec3 a = glm::abs(outward);
    if (a.z >= a.x && a.z >= a.y) return {t.x, t.y};
    if (a.y >= a.x) return {t.x, t.z};
    return {t.z, t.y};
  }

  MeshData& out_;
  const MeshPartDesc& p_;
  Vec3 lo_, extent_;
  glm::mat3 normalMatrix_;
};

// --- Boxes and wedges ---

void buildBox(PartBuilder& b, Vec3 size, float bevel) {
  const Vec3 h = size * 0.5f;
  if (bevel <= 0) {
    for (int axis = 0; axis < 3; ++axis)
      for (float s : {-1.f, 1.f}) {
        // The two other axes in cyclic order: for axis 1 (y), u is 2 (z) and v is 0 (x).
        int u = (axis + 1) % 3, v = (axis + 2) % 3;
        std::vector<Vec3> c;
        for (Vec2 q : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}) {
          Vec3 p(0);
          p[axis] = s * h[axis];
          p[u] = q.x * h[u];
          p[v] = q.y * h[v];
          c.push_back(p);
        }
        Vec3 n(0);
        n[axis] = s;
        b.face(c, n);
      }
    return;
  }
  // Chamfered box: the corner `sign` seen from face `axis` is the corner pulled in by the bevel
  // along the two other axes.
  const Vec3 in = h - Vec3(bevel);
  // With half size 1 and bevel 0.25, the corner (1, 1, 1) seen from the x face is (1, 0.75, 0.75).
  // The three versions of one corner are the ends of its corner triangle.
  auto corner = [&](Vec3 sign, int axis) {
    Vec3 p = sign * in;
    p[axis] = sign[axis] * h[axis];
    return p;
  };
  const Vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.f, 1.f}) {
      // The flat face.
      std::vector<Vec3> c;
      for (Vec2 q : square) {
        Vec3 sign(0);
        sign[axis] = s;
        sign[u] = q.x;
        sign[v] = q.y;
        c.push_back(corner(sign, axis));
      }
      Vec3 n(0);
      n[axis] = s;
      b.face(c, n);
      // The chamfer along the edge shared with the face of axis u (both signs of u).
      for (float su : {-1.f, 1.f}) {
        Vec3 lo(0), hi(0);
        lo[axis] = hi[axis] = s;
        lo[u] = hi[u] = su;
        lo[v] = -1;
        hi[v] = 1;
        Vec3 e(0);
        e[axis] = s;
        e[u] = su;
        // Joins the edge of the flat face on `axis` to the matching edge of the face on u. Pairing
        // each axis with just the next one meets each of the 12 box edges once.
        b.face({corner(lo, axis), corner(hi, axis), corner(hi, u), corner(lo, u)}, e);
      }
    }
  }
  // The corner triangles.
  for (float sx : {-1.f, 1.f})
    for (float sy : {-1.f, 1.f})
      for (float sz : {-1.f, 1.f}) {
        Vec3 s(sx, sy, sz);
        b.face({corner(s, 0), corner(s, 1), corner(s, 2)}, s);
      }
}

void buildWedge(PartBuilder& b, Vec3 size) {
  const Vec3 h = size * 0.5f;
  // A point well inside the solid. The middle of the bounding box would not do: it lies on the
  // slope, whose own centre is (0, 0, 0), and would give that face no outward direction.
  const Vec3 inside(0, -h.y * 0.5f, -h.z * 0.5f);
  auto f = [&](std::vector<Vec3> c) {
    Vec3 centre(0);
    for (const Vec3& p : c) centre += p;
    // From the inner point to the face's centre, which leads outward for a convex solid like this
    // one.
    b.face(c, centre / static_cast<float>(c.size()) - inside);
  };
  f({{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z}, {-h.x, -h.y, h.z}});  // bottom
  f({{-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z}});  // back
  f({{-h.x, h.y, -h.z}, {-h.x, -h.y, h.z}, {h.x, -h.y, h.z}, {h.x, h.y, -h.z}});    // slope
  f({{h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, h.z}});                       // right
  f({{-h.x, -h.y, -h.z}, {-h.x, -h.y, h.z}, {-h.x, h.y, -h.z}});                    // left
}

// --- Lathed profiles (cylinders, cones and spheres are lathes too) ---

void buildLathe(PartBuilder& b, std::vector<Vec2> profile, bool closed, int segments, Vec3 size) {
  // Open profiles run bottom to top; closed ones counter-clockwise in (radius, height).
  if (closed ? signedArea(profile) < 0 : profile.front().y > profile.back().y)
    std::reverse(profile.begin(), profile.end());
  // Fewer than three sides would enclose no volume.
  const int n = std::max(segments, 3);
  // The modulo makes the last column reuse the angle of the first, so the seam closes on identical
  // points.
  auto at = [&](Vec2 p, int j) {
    float a = 2 * kPi * static_cast<float>(j % n) / static_cast<float>(n);
    return Vec3(p.x * std::cos(a) * size.x, p.y * size.y, p.x * std::sin(a) * size.z);
  };
  const size_t count = profile.size(), edges = closed ? count : count - 1;
  for (size_t i = 0; i < edges; ++i) {
    Vec2 p = profile[i], q = profile[(i + 1) % count];
    Vec2 d = q - p;
    // A repeated profile point has no direction to take a normal from.
    if (glm::length(d) < kEps) continue;
    for (int j = 0; j < n; ++j) {
      // The normal is taken at the middle of the flat side. Dividing by the size keeps it square
      // to an unevenly scaled surface. A cylinder's edge runs straight up, d = (0, 1), which gives
      // a direction away from the axis.
      float mid = 2 * kPi * (static_cast<float>(j) + 0.5f) / static_cast<float>(n);
      // The profile's outward side is to the right of its direction.
      Vec3 outward(d.y * std::cos(mid) / size.x, -d.x / size.y, d.y * std::sin(mid) / size.z);
      b.face({at(p, j), at(p, j + 1), at(q, j + 1), at(q, j)}, outward);
    }
  }
  // A closed profile, such as a ring's cross-section, already bounds the solid by itself; caps
  // would cut through it.
  if (closed) return;
  auto cap = [&](Vec2 p, float up) {
    // An end on the axis, like a cone's apex or a sphere's pole, leaves no hole to cover.
    if (p.x <= kEps) return;
    std::vector<Vec3> c;
    for (int j = 0; j < n; ++j) c.push_back(at(p, j));
    b.face(c, {0, up, 0});
  };
  cap(profile.front(), -1);
  cap(profile.back(), 1);
}

std::vector<Vec2> sphereProfile(int rings) {
  std::vector<Vec2> p;
  // Half a circle from the bottom pole to the top one, in rings + 1 points. Two rings give (0,
  // -0.5), (0.5, 0) and (0, 0.5).
  for (int k = 0; k <= rings; ++k) {
    float t = kPi * static_cast<float>(k) / static_cast<float>(rings);
    p.push_back({0.5f * std::sin(t), -0.5f * std::cos(t)});
  }
  // The float sine of pi is not quite 0. On the axis exactly, all columns meet in one point at any
  // size, and the quads there shrink to triangles.
  p.front().x = p.back().x = 0;
  return p;
}

// --- Extruded outlines ---

// Ear clipping of a simple counter-clockwise polygon; triangles as index triples.
std::vector<uint32_t> triangulate(const std::vector<Vec2>& p) {
  std::vector<uint32_t> idx(p.size()), tris;
  for (uint32_t i = 0; i < p.size(); ++i) idx[i] = i;
  auto cross = [](Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
  };
  size_t guard = 0;
  // Each pass cuts off one ear, a corner whose triangle holds no other corner, or leaves the loop.
  while (idx.size() > 3 && guard++ < p.size() * p.size()) {
    bool clipped = false;
    for (size_t k = 0; k < idx.size(); ++k) {
      uint32_t ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k],
               ic = idx[(k + 1) % idx.size()];
      Vec2 a = p[ia], b = p[ib], c = p[ic];
      if (cross(a, b, c) <= kEps) continue;  // reflex or flat corner
      bool empty = true;
      for (uint32_t j : idx) {
        if (j == ia || j == ib || j == ic) continue;
        Vec2 q = p[j];
        // Points on the triangle's border count as inside, so an ear is not cut along an edge that
        // touches another corner.
        if (cross(a, b, q) >= 0 && cross(b, c, q) >= 0 && cross(c, a, q) >= 0) {
          empty = false;
          break;
        }
      }
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(k));
      clipped = true;
      break;
    }
    if (!clipped) break;  // not a simple polygon: fan the rest
  }
  // Normally three corners are left and this adds the last triangle. A square first loses ear
  // 3,0,1 and then yields 1,2,3.
  for (size_t k = 1; k + 1 < idx.size(); ++k) tris.insert(tris.end(), {idx[0], idx[k], idx[k + 1]});
  return tris;
}

// The outline moved inward by `d` (mitred corners, limited on sharp ones).
std::vector<Vec2> inset(const std::vector<Vec2>& p, float d) {
  std::vector<Vec2> out(p.size());
  for (size_t i = 0; i < p.size(); ++i) {
    Vec2 prev = p[(i + p.size() - 1) % p.size()], cur = p[i], next = p[(i + 1) % p.size()];
    // Left of the edge, which is the inner side of a counter-clockwise outline; buildExtrude sets
    // that order first. An edge without length adds nothing.
    auto inward = [](Vec2 a, Vec2 b) {
      Vec2 e = b - a;
      float l = glm::length(e);
      return l < kEps ? Vec2(0) : Vec2(-e.y, e.x) / l;
    };
    Vec2 n1 = inward(prev, cur), n2 = inward(cur, next);
    // Dividing the summed normals by this moves both edges by exactly d. At a square's corner the
    // normals are perpendicular, k is 1 and the shift is (d, d) along them. Near 0 the edges
    // almost fold back, and one normal alone is used.
    float k = 1 + glm::dot(n1, n2);
    Vec2 m = k > 0.05f ? (n1 + n2) * (d / k) : n1 * d;
    float ml = glm::length(m);
    // The mitre's length is d times the root of 2/k, so the limit applies once k falls below 2/9.
    if (ml > 3 * d) m *= 3 * d / ml;
    // One output point for each input point: buildExtrude pairs rim[i] with outline[i].
    out[i] = cur + m;
  }
  return out;
}

void buildExtrude(PartBuilder& b, std::vector<Vec2> outline, Vec3 size, float bevel) {
  // The outline's second coordinate becomes z. Scaling comes before the inset so that the bevel is
  // a real width and not stretched with the shape.
  for (Vec2& q : outline) q *= Vec2(size.x, size.z);
  if (signedArea(outline) < 0) std::reverse(outline.begin(), outline.end());
  const float h = size.y * 0.5f;
  const std::vector<Vec2> rim = bevel > 0 ? inset(outline, bevel) : outline;
  // Both ends share these triangles; polygon turns the winding for the lower one.
  const std::vector<uint32_t> tris = triangulate(rim);
  auto ring = [](const std::vector<Vec2>& o, float y) {
    std::vector<Vec3> c;
    for (Vec2 q : o) c.push_back({q.x, y, q.y});
    return c;
  };
  b.polygon(ring(rim, h), tris, {0, 1, 0});
  b.polygon(ring(rim, -h), tris, {0, -1, 0});
  const size_t n = outline.size();
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = outline[i], c = outline[(i + 1) % n];
    Vec2 e = c - a;
    if (glm::length(e) < kEps) continue;
    Vec3 out(e.y, 0, -e.x);  // right of the counter-clockwise direction
    // The sides stop short of the ends to make room for the bevel: with height 1 and bevel 0.1
    // they run from -0.4 to 0.4, and the slanted strips reach the rim at 0.5.
    const float s = h - bevel;
    b.face({{a.x, -s, a.y}, {c.x, -s, c.y}, {c.x, s, c.y}, {a.x, s, a.y}}, out);
    if (bevel <= 0) continue;
    Vec2 ia = rim[i], ic = rim[(i + 1) % n];
    // Horizontal and as long as the bevel, so adding or taking away the same height gives the 45
    // degree direction of the strips.
    Vec3 up = glm::normalize(out) * bevel;
    b.face({{a.x, s, a.y}, {c.x, s, c.y}, {ic.x, h, ic.y}, {ia.x, h, ia.y}},
           up + Vec3(0, bevel, 0));
    b.face({{a.x, -s, a.y}, {c.x, -s, c.y}, {ic.x, -h, ic.y}, {ia.x, -h, ia.y}},
           up - Vec3(0, bevel, 0));
  }
}

// Extent of a shape in its own space, for texture coordinates.
void bounds(const MeshPartDesc& p, Vec3& lo, Vec3& hi) {
  // The profile turns around y, so its largest radius bounds both x and z. Without points the
  // limits stay inverted, but appendPart refuses such a part before they are used.
  if (p.shape == MeshShape::Lathe) {
    float r = 0, y0 = 1e9f, y1 = -1e9f;
    for (Vec2 q : p.points) {
      r = std::max(r, q.x);
      y0 = std::min(y0, q.y);
      y1 = std::max(y1, q.y);
    }
    lo = Vec3(-r, y0, -r) * p.size;
    hi = Vec3(r, y1, r) * p.size;
  } else if (p.shape == MeshShape::Extrude) {
    Vec2 a(1e9f), b(-1e9f);
    for (Vec2 q : p.points) {
      a = glm::min(a, q);
      b = glm::max(b, q);
    }
    lo = Vec3(a.x * p.size.x, -p.size.y * 0.5f, a.y * p.size.z);
    hi = Vec3(b.x * p.size.x, p.size.y * 0.5f, b.y * p.size.z);
  } else {
    lo = -p.size * 0.5f;
    hi = p.size * 0.5f;
  }
}

// The transparent comparison lets findModel search by string_view without building a string.
std::map<std::string, std::vector<MeshPartDesc>, std::less<>>& models() {
  static std::map<std::string, std::vector<MeshPartDesc>, std::less<>> table;
  return table;
}

}  // namespace

bool appendPart(const MeshPartDesc& p, MeshData& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  Vec3 lo, hi;
  bounds(p, lo, hi);
  // Sizes to return to if the part turns out too large halfway through.
  const size_t vertices = out.vertices.size(), indices = out.indices.size();
  PartBuilder b(out, p, lo, hi);
  switch (p.shape) {
    case MeshShape::Box:
      buildBox(b, p.size, p.bevel);
      break;
    case MeshShape::Wedge:
      buildWedge(b, p.size);
      break;
    case MeshShape::Cylinder:
      // One vertical edge at radius 0.5; buildLathe adds both caps.
      buildLathe(b, {{0.5f, -0.5f}, {0.5f, 0.5f}}, false, p.segments, p.size);
      break;
    case MeshShape::Cone:
      buildLathe(b, {{0.5f, -0.5f}, {0, 0.5f}}, false, p.segments, p.size);
      break;
    case MeshShape::Sphere:
      buildLathe(b, sphereProfile(std::max(p.rings, 2)), false, p.segments, p.size);
      break;
    case MeshShape::Quad:
      b.face({{-0.5f * p.size.x, -0.5f * p.size.y, 0},
              {-0.5f * p.size.x, 0.5f * p.size.y, 0},
              {0.5f * p.size.x, 0.5f * p.size.y, 0},
              {0.5f * p.size.x, -0.5f * p.size.y, 0}},
             {0, 0, -1});
      break;
    case MeshShape::Lathe:
      // Checked before buildLathe, which reads the first and last point. A closed profile needs
      // three to enclose an area.
      if (p.points.size() < (p.closed ? 3u : 2u)) return fail("a lathe needs a longer profile");
      buildLathe(b, p.points, p.closed, p.segments, p.size);
      break;
    case MeshShape::Extrude:
      if (p.points.size() < 3) return fail("an outline needs at least 3 points");
      buildExtrude(b, p.points, p.size, p.bevel);
      break;
    case MeshShape::Mesh:
      return fail("model \"" + p.mesh + "\" was not inlined");
  }
  // Faces before the overflow are already in the mesh, and smaller ones may have followed it, so
  // the whole part is removed.
  if (b.overflow) {
    out.vertices.resize(vertices);
    out.indices.resize(indices);
    return fail("too many vertices (65535 at most in one model)");
  }
  return true;
}

bool buildKitMesh(std::string_view name, MeshData& out) {
  out = {};
  const auto& kit = kitMeshNames();
  auto it = std::find(kit.begin(), kit.end(), name);
  if (it == kit.end()) return false;
  MeshPartDesc p;
  // The position in the name list is taken as the enum value, so kitMeshNames must keep the order
  // of MeshShape.
  p.shape = static_cast<MeshShape>(it - kit.begin());
  return appendPart(p, out);
}

bool buildModel(const std::vector<MeshPartDesc>& parts, MeshData& out, std::string* error) {
  out = {};
  for (size_t i = 0; i < parts.size(); ++i) {
    std::string why;
    // A failed part does not stop the merge. Messages are added to what `error` already holds,
    // with parts counted from 0, as in "part 2: an outline needs at least 3 points".
    if (!appendPart(parts[i], out, &why) && error)
      *error += (error->empty() ? "" : ", ") + ("part " + std::to_string(i) + ": " + why);
  }
  return !out.vertices.empty();
}

void registerModel(std::string name, std::vector<MeshPartDesc> parts) {
  models()[std::move(name)] = std::move(parts);
}

void registerModels(const content::MeshCatalogue& catalogue) {
  std::vector<MeshPartDesc> parts;
  // Models that do not flatten are passed over without a message.
  for (const std::string& name : catalogue.names())
    if (catalogue.flatten(name, parts)) registerModel(name, parts);
}

// The pointer survives the registration of other names, because map nodes stay in place;
// registering the same name again replaces the parts behind it.
const std::vector<MeshPartDesc>* findModel(std::string_view name) {
  auto it = models().find(name);
  return it == models().end() ? nullptr : &it->second;
}

}  // namespace sky::gfx
