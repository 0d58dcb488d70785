/*
 * Reads model definitions from JSON into a catalogue and turns a named model into a flat list of
 * mesh parts. Reading checks each model by itself, so a part may name a model that a later file
 * adds. A second pass, run once the files are in, follows those names and drops the models that
 * cannot be built, including those that place themselves. Flattening then walks the nested models,
 * carrying placement, tint, emission and glow down to the parts that have a shape of their own.
 * Problems go to the caller's diagnostics, and a faulty model does not stop the others from being
 * read.
 */
#include "engine/content/meshes.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/content/expand.h"
#include "engine/content/field_io.h"
#include "engine/core/component.h"

namespace sky::content {

namespace {

// The values index kAxisNames, so both lists must keep the same order.
enum class Axis : int32_t { X = 0, Y, Z };
const char* const kAxisNames[] = {"x", "y", "z"};

// The keys of one part, read through the same field list machinery as components, so that a
// part's values get the same kind, range and spelling checks. Never attached to an object.
class PartFields : public Component {
  SKY_COMPONENT(PartFields, "PartFields")
 public:
  MeshPartDesc d;
  // Held apart from `d` because the part description stores only the combined matrix, which
  // partTransform() builds from these and `axis`.
  Vec3 position{0}, euler{0}, scale{1};
  Axis axis = Axis::Y;
  std::string name;
  void fields(FieldVisitor& v) override {
    v.field("name", name);
    v.field("shape", d.shape, EnumNames{meshShapeNames(), kMeshShapeCount});
    v.field("size", d.size);
    v.field("bevel", d.bevel, FieldRange{0});
    v.field("segments", d.segments, FieldRange{3, 64});
    v.field("rings", d.rings, FieldRange{2, 32});
    v.field("points", d.points);
    v.field("closed", d.closed);
    v.field("axis", axis, EnumNames{kAxisNames, 3});
    v.field("mesh", d.mesh);
    v.field("position", position);
    v.field("euler", euler);
    v.field("scale", scale);
    v.field("mirror", d.mirror, EnumNames{meshMirrorNames(), kMeshMirrorCount});
    v.field("color", d.color);
    v.field("emission", d.emission);
    v.field("glow", d.glow, FieldRange{0, 1});
  }
};

// Parts hold no references.
class NoRefs : public RefResolver {
 public:
  bool object(const std::string&, ObjRef&, std::string& error) override {
    error = "a model part holds no object references";
    return false;
  }
  bool component(const std::string&, ComponentRefBase&, std::string& error) override {
    error = "a model part holds no component references";
    return false;
  }
  bool templ(const std::string&, TemplateRef&, std::string& error) override {
    error = "a model part holds no template references";
    return false;
  }
};

// What a part's shape needs, beyond the field ranges. Empty when the part is sound.
std::string checkShape(const PartFields& f, const Json& node) {
  // Each text returned has the form "key: reason". addFile() splits it at the first ": ", so
  // "size: every extent must be above 0" is reported at part[0].size, and a new message must keep
  // that form.
  const MeshPartDesc& d = f.d;
  const bool usesPoints = d.shape == MeshShape::Lathe || d.shape == MeshShape::Extrude;
  // These tests look at the JSON node and not at `d`, because a default value in `d` cannot tell
  // whether the key was written.
  if (node.contains("points") && !usesPoints)
    return "points: only a lathe or an extrusion has points";
  if (node.contains("mesh") && d.shape != MeshShape::Mesh)
    return "mesh: only a \"mesh\" part names a model";
  if (node.contains("closed") && d.shape != MeshShape::Lathe)
    return "closed: only a lathe is closed";
  if (node.contains("bevel") && d.shape != MeshShape::Box && d.shape != MeshShape::Extrude)
    return "bevel: only a box or an extrusion is bevelled";
  if (d.size.x <= 0 || d.size.y <= 0 || d.size.z <= 0) return "size: every extent must be above 0";
  switch (d.shape) {
    case MeshShape::Box:
      // The bevel takes room from both sides: a box of 1 x 0.5 x 2 accepts 0.2, but 0.25 is
      // refused because 0.25 * 2 reaches the smallest extent.
      if (d.bevel * 2 >= std::min({d.size.x, d.size.y, d.size.z}))
        return "bevel: must be less than half the smallest extent of the box";
      break;
    case MeshShape::Lathe: {
      // An open profile can be a single line, while a closed one needs three points to enclose an
      // area.
      size_t need = d.closed ? 3 : 2;
      if (d.points.size() < need)
        return "points: a " + std::string(d.closed ? "closed " : "") +
               "lathe profile needs at least " + std::to_string(need) + " points (radius, height)";
      bool wide = false;
      // A radius of 0 is allowed here, so an open profile may start or end on the axis as long as
      // one point lies off it.
      for (const Vec2& p : d.points) {
        if (p.x < 0) return "points: a lathe radius cannot be negative";
        wide = wide || p.x > 0;
      }
      if (!wide) return "points: the profile lies on the axis (every radius is 0)";
      if (d.closed) {
        for (const Vec2& p : d.points)
          if (p.x <= 0) return "points: a closed profile must stay off the axis (radius above 0)";
        // The sign of the area depends on the direction in which the points run. Taking abs()
        // accepts both directions and refuses only outlines that collapse, such as (1,0), (2,0),
        // (3,0).
        if (std::abs(signedArea(d.points)) < 1e-6f) return "points: the closed profile has no area";
      }
      break;
    }
    case MeshShape::Extrude:
      if (d.points.size() < 3) return "points: an outline needs at least 3 points (x, z)";
      if (std::abs(signedArea(d.points)) < 1e-6f) return "points: the outline has no area";
      // Only the thickness limits the bevel here; it is not compared with the outline.
      if (d.bevel * 2 >= d.size.y) return "bevel: must be less than half the thickness (size y)";
      break;
    case MeshShape::Mesh:
      if (d.mesh.empty()) return "mesh: a \"mesh\" part names the model it places";
      break;
    default:
      break;
  }
  return {};
}

// The matrices apply from right to left: axis turn, scale, rotation, then position. Scale
// therefore works on the turned shape, so with axis "x" a scale of (2,1,1) makes a cylinder
// longer, not wider. The turns take +y to +z or to +x.
Mat4 partTransform(const PartFields& f) {
  Mat4 m = glm::translate(Mat4(1), f.position) * glm::mat4_cast(eulerToQuat(f.euler)) *
           glm::scale(Mat4(1), f.scale);
  // The round shapes' own axis is y; "axis" turns it first.
  if (f.axis == Axis::Z)
    m = m * glm::mat4_cast(glm::angleAxis(glm::radians(90.f), Vec3(1, 0, 0)));
  else if (f.axis == Axis::X)
    m = m * glm::mat4_cast(glm::angleAxis(glm::radians(-90.f), Vec3(0, 0, 1)));
  return m;
}

// A single number for a vector key means the same value on every axis.
Json widen(const Json& node) {
  // Works on a copy, so "size": 2 becomes [2,2,2] for the field reader while the caller's node
  // stays as written. Values of other kinds pass through unchanged for the reader to judge.
  Json n = node;
  for (const char* k : {"size", "scale"})
    if (auto it = n.find(k); it != n.end() && it->is_number()) *it = Json::array({*it, *it, *it});
  return n;
}

Color multiply(Color a, Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
// Alpha is set to 1 and not summed, as emission only adds light in r, g and b.
Color add(Color a, Color b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, 1};
}

// Deepest level of nested models that flattenInto() enters, with the requested model at level 0.
constexpr int kMaxDepth = 16;

}  // namespace

// A model is stored only if all its keys and parts are sound. Checking goes on after a bad part,
// so one run reports the problems of the remaining parts too.
void MeshCatalogue::addFile(const std::string& file, const Json& doc, Diagnostics& diag) {
  ExpandContext ctx{diag, file};
  // An unknown key at the top is reported, but the models of the file are still read.
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "meshes" && it.key() != "vars")
      diag.add(file, "", it.key(), "unknown key of a mesh file");
  Scope scope;
  if (auto v = doc.find("vars"); v != doc.end()) {
    if (!v->is_object())
      diag.add(file, "", "vars", "expected an object of name -> value, got " + describe(*v));
    else
      for (auto it = v->begin(); it != v->end(); ++it)
        scope.set(it.key(), expandValue(it.value(), scope, ctx, "", "vars." + it.key()));
  }
  auto list = doc.find("meshes");
  if (list == doc.end() || !list->is_array()) {
    diag.add(file, "", "meshes", "a mesh file needs a \"meshes\" list");
    return;
  }
  Json models = Json::array();
  expandObjectList(*list, scope, ctx, "", models, "parts");
  NoRefs refs;
  for (const Json& node : models) {
    auto n = node.find("name");
    if (n == node.end() || !n->is_string() || n->get<std::string>().empty()) {
      diag.add(file, "?", "name", "a model needs a \"name\"");
      continue;
    }
    const std::string name = n->get<std::string>();
    bool ok = true;
    for (auto it = node.begin(); it != node.end(); ++it)
      if (it.key() != "name" && it.key() != "parts") {
        diag.add(file, name, it.key(),
                 "unknown key of a model (a model has \"name\" and \"parts\")");
        ok = false;
      }
    // Kit names are reserved: resolveEntry() tests for them first, so a model with such a name
    // could never be placed by a part.
    if (isKitMesh(name)) {
      diag.add(file, name, "name", "\"" + name + "\" is a shape of the mesh kit");
      continue;
    }
    // The first stored model keeps the name. One that failed its checks was never stored, so it
    // does not block a later model of the same name.
    if (auto it = models_.find(name); it != models_.end()) {
      diag.add(file, name, "name",
               "duplicate model \"" + name + "\" (also in " + it->second.file + ")");
      continue;
    }
    auto parts = node.find("parts");
    if (parts == node.end() || !parts->is_array() || parts->empty()) {
      diag.add(file, name, "parts", "a model needs a list of parts");
      continue;
    }
    Entry e;
    e.desc.name = name;
    e.file = file;
    for (size_t i = 0; i < parts->size(); ++i) {
      const Json& p = (*parts)[i];
      const std::string label = "part[" + std::to_string(i) + "]";
      if (!p.is_object()) {
        diag.add(file, name, label, "expected a part object, got " + describe(p));
        ok = false;
        continue;
      }
      // A new object for each part, so values left out fall back to the defaults and not to the
      // previous part's values.
      PartFields f;
      // A higher count after readFields() is the sign that this part had an error.
      size_t before = diag.count();
      readFields(f, widen(p), refs, FieldSource{file, name, label}, diag);
      if (diag.count() != before) {
        ok = false;
        continue;
      }
      if (!p.contains("shape")) {
        diag.add(file, name, label + ".shape", "a part needs a \"shape\"");
        ok = false;
        continue;
      }
      if (std::string why = checkShape(f, p); !why.empty()) {
        size_t colon = why.find(": ");
        diag.add(file, name, label + "." + why.substr(0, colon), why.substr(colon + 2));
        ok = false;
        continue;
      }
      f.d.transform = partTransform(f);
      e.desc.parts.push_back(std::move(f.d));
    }
    if (ok) models_.emplace(name, std::move(e));
  }
}

// Depth-first walk over the models that parts name. Ready and Failed are final, so a model shared
// by several others is checked, and its own faults reported, only once.
bool MeshCatalogue::resolveEntry(Entry& e, Diagnostics& diag) {
  if (e.state == Entry::State::Ready) return true;
  if (e.state == Entry::State::Failed) return false;
  // Coming back to a model still being resolved means a cycle. If A places B and B places A, the
  // second visit to A reports it and marks it Failed; B is then reported as placing a broken
  // model.
  if (e.state == Entry::State::Resolving) {
    diag.add(e.file, e.desc.name, "parts", "model \"" + e.desc.name + "\" places itself");
    e.state = Entry::State::Failed;
    return false;
  }
  e.state = Entry::State::Resolving;
  bool ok = true;
  for (size_t i = 0; i < e.desc.parts.size(); ++i) {
    const MeshPartDesc& p = e.desc.parts[i];
    if (p.shape != MeshShape::Mesh) continue;
    auto it = models_.find(p.mesh);
    std::string label = "part[" + std::to_string(i) + "].mesh";
    if (isKitMesh(p.mesh)) {
      diag.add(e.file, e.desc.name, label,
               "\"" + p.mesh + "\" is a kit shape: give it as the part's \"shape\"");
      ok = false;
    } else if (it == models_.end()) {
      diag.add(e.file, e.desc.name, label, "no model \"" + p.mesh + "\" in content/meshes");
      ok = false;
    } else if (!resolveEntry(it->second, diag)) {
      // When the cycle ran through this very model, the deeper call has already failed and
      // reported it, so a second message is left out.
      if (e.state != Entry::State::Failed)
        diag.add(e.file, e.desc.name, label, "model \"" + p.mesh + "\" is broken");
      ok = false;
    }
  }
  e.state = ok ? Entry::State::Ready : Entry::State::Failed;
  return ok;
}

void MeshCatalogue::resolve(Diagnostics& diag) {
  for (auto& [name, e] : models_) resolveEntry(e, diag);
  // Erasing waits until every model is resolved. Otherwise a part naming a failed model would be
  // reported as naming an unknown one.
  for (auto it = models_.begin(); it != models_.end();)
    it = it->second.state == Entry::State::Failed ? models_.erase(it) : std::next(it);
}

bool MeshCatalogue::knows(std::string_view mesh) const {
  return isKitMesh(mesh) || models_.count(mesh) != 0;
}

// Looks only at models from files: a kit shape gives null here although knows() accepts it.
const MeshDesc* MeshCatalogue::find(std::string_view name) const {
  auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second.desc;
}

std::vector<std::string> MeshCatalogue::names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : models_) out.push_back(k);
  return out;
}

void MeshCatalogue::flattenInto(const MeshDesc& d, const Mat4& place, Color tint, Color glowAdd,
                                float glow, std::vector<MeshPartDesc>& out, int depth) const {
  for (const MeshPartDesc& p : d.parts) {
    // The part itself, then its mirrored copies (reflections of the model's space).
    Mat4 copies[4] = {Mat4(1)};
    // Slot 0 is the part itself. Mirror X or Z gives two copies, and XZ fills all four slots.
    int n = 1;
    if (p.mirror == MeshMirror::X || p.mirror == MeshMirror::XZ)
      copies[n++] = glm::scale(Mat4(1), Vec3(-1, 1, 1));
    if (p.mirror == MeshMirror::Z || p.mirror == MeshMirror::XZ)
      copies[n++] = glm::scale(Mat4(1), Vec3(1, 1, -1));
    if (p.mirror == MeshMirror::XZ) copies[n++] = glm::scale(Mat4(1), Vec3(-1, 1, -1));
    for (int k = 0; k < n; ++k) {
      // The part's own transform comes first, then the reflection in the model's space, then the
      // model's placement. A part at x = 2 with mirror X thus appears at 2 and -2 before `place`
      // moves both.
      Mat4 m = place * copies[k] * p.transform;
      // Tints multiply and emissions add on the way down, so a 0.5 red inside a 0.5 red model ends
      // at 0.25.
      Color c = multiply(tint, p.color), e = add(glowAdd, p.emission);
      if (p.shape == MeshShape::Mesh) {
        const MeshDesc* sub = find(p.mesh);
        if (sub && depth < kMaxDepth) flattenInto(*sub, m, c, e, glow * p.glow, out, depth + 1);
        continue;
      }
      MeshPartDesc q = p;
      q.transform = m;
      q.color = c;
      q.emission = e;
      q.glow = glow * p.glow;
      // The reflection is already in the matrix; leaving the flag set would ask for it a second
      // time.
      q.mirror = MeshMirror::None;
      out.push_back(std::move(q));
    }
  }
}

// `out` is emptied even when the name is not found. The parts it receives are in the requested
// model's space, with no mirror flags or nested models left to follow.
bool MeshCatalogue::flatten(std::string_view name, std::vector<MeshPartDesc>& out) const {
  out.clear();
  const MeshDesc* d = find(name);
  if (!d) return false;
  flattenInto(*d, Mat4(1), Color{1, 1, 1, 1}, Color{0, 0, 0, 1}, 1.f, out, 0);
  return true;
}

}  // namespace sky::content
