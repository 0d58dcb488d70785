/*
 * Turns a world into JSON and mixes component fields into a 64-bit hash, in both cases by handing
 * a visitor to a component's fields(). A dump walks the object tree twice: collectRefs gathers the
 * indices of objects that fields refer to, then dumpObject writes the objects and gives an "id"
 * just to those in the set. The first walk has to finish before the second starts, because an
 * early object can be the target of a later one. print lays the JSON out as text. Hashing goes
 * through Hasher, which carries one running value from field to field.
 */
#include "engine/content/dump.h"

#include <set>

#include "engine/content/field_io.h"
#include "engine/core/world.h"

namespace sky::content {

namespace {

// Collects the objects that some field refers to, so that they get an id in the dump.
class RefCollector : public ReferenceVisitor {
 public:
  std::set<uint32_t>& targets;
  explicit RefCollector(std::set<uint32_t>& t) : targets(t) {}
  void field(const char*, ObjRef& v) override { note(v.get()); }
  void field(const char*, ComponentRefBase& v) override {
    if (v.getBase()) note(v.object());
  }

 private:
  // Prototypes are left out here just as IdRefs writes them as null. The two tests must agree, or
  // a "#oN" would have no matching "id".
  void note(const GameObject* o) {
    if (o && !o->isPrototype()) targets.insert(o->id().index);
  }
};

class IdRefs : public RefWriter {
 public:
  DumpJson object(const GameObject* o) override {
    if (!o || o->isPrototype()) return nullptr;
    return "#o" + std::to_string(o->id().index);
  }
};

// NOTE: field lists are declared non-const (the same list sets and reads); reading through it
// leaves the component unchanged.
Component& mut(const Component& c) {
  return const_cast<Component&>(c);
}

// Tag, layer, active flag and transform are written when they differ from the default, so a plain
// object shrinks to little more than its name. Recurses through the children.
DumpJson dumpObject(const GameObject& o, const std::set<uint32_t>& referenced, IdRefs& refs) {
  DumpJson j = DumpJson::object();
  j["name"] = o.name();
  if (referenced.count(o.id().index)) j["id"] = "o" + std::to_string(o.id().index);
  if (o.tag() != "Untagged") j["tag"] = o.tag();
  if (o.layer() != 0) j["layer"] = o.layer();
  if (!o.activeSelf()) j["active"] = false;
  Vec3 p = o.localPosition();
  if (p != Vec3(0)) j["position"] = {p.x, p.y, p.z};
  Quat q = o.localRotation();
  // Quat(1, 0, 0, 0), with w first, is no rotation; the array written below puts w last.
  if (q != Quat(1, 0, 0, 0)) {
    // Euler angles when they give back exactly the same rotation, else the quaternion.
    Vec3 e = o.localEulerAngles();
    if (eulerToQuat(e) == q)
      j["euler"] = {e.x, e.y, e.z};
    else
      j["rotation"] = {q.x, q.y, q.z, q.w};
  }
  Vec3 s = o.localScale();
  if (s != Vec3(1)) j["scale"] = {s.x, s.y, s.z};
  DumpJson comps = DumpJson::object();
  for (const Component* c : o.components()) {
    if (c->removed()) continue;
    DumpJson f = writeFields(mut(*c), refs);
    // The "$" sets this key apart from field names: Reader::reportUnknown skips keys that start
    // with it.
    if (!c->enabled()) f["$enabled"] = false;
    // Components are grouped by type name. One alone stays an object, a second turns the entry
    // into [first, second], and a third is appended. writeFields returns an object, so an array
    // found here means several components.
    auto it = comps.find(c->typeName());
    if (it == comps.end())
      comps[c->typeName()] = std::move(f);
    else if (it->is_array())
      it->push_back(std::move(f));
    else
      *it = DumpJson::array({std::move(*it), std::move(f)});
  }
  if (!comps.empty()) j["components"] = std::move(comps);
  if (o.childCount() > 0) {
    DumpJson kids = DumpJson::array();
    for (const GameObject* c : o.children()) kids.push_back(dumpObject(*c, referenced, refs));
    j["children"] = std::move(kids);
  }
  return j;
}

void collectRefs(const GameObject& o, RefCollector& rc) {
  // Removed components are skipped here as in dumpObject, so a reference held by one gives no
  // object an id.
  for (const Component* c : o.components())
    if (!c->removed()) mut(*c).fields(rc);
  for (const GameObject* c : o.children()) collectRefs(*c, rc);
}

bool isScalarList(const DumpJson& j) {
  // Up to 8 plain values stay on one line: [1, 2, 3] does, while 9 numbers, or a list that holds
  // an object, go one entry per line.
  if (!j.is_array() || j.size() > 8) return false;
  for (const auto& e : j)
    if (e.is_structured()) return false;
  return true;
}

// pad indents the entries and the closing bracket but not the opening one, which continues the
// current line. Empty objects and lists miss the first two branches and come out as {} and [].
void print(const DumpJson& j, std::ostream& out, int indent) {
  std::string pad(static_cast<size_t>(indent) * 2, ' ');
  if (j.is_object() && !j.empty()) {
    out << "{\n";
    size_t i = 0;
    for (auto it = j.begin(); it != j.end(); ++it, ++i) {
      out << pad << "  " << DumpJson(it.key()).dump() << ": ";
      print(it.value(), out, indent + 1);
      out << (i + 1 < j.size() ? ",\n" : "\n");
    }
    out << pad << "}";
  } else if (j.is_array() && !j.empty() && !isScalarList(j)) {
    out << "[\n";
    for (size_t i = 0; i < j.size(); ++i) {
      out << pad << "  ";
      print(j[i], out, indent + 1);
      out << (i + 1 < j.size() ? ",\n" : "\n");
    }
    out << pad << "]";
  } else if (j.is_array()) {
    out << "[";
    for (size_t i = 0; i < j.size(); ++i) out << (i ? ", " : "") << j[i].dump();
    out << "]";
  } else {
    out << j.dump();
  }
}

// --- hashing ---

constexpr uint64_t kPrime = 1099511628211ull;

// Xors each byte in before multiplying, the FNV-1a order, so the sequence of bytes matters.
// Numbers go in as they lie in memory.
uint64_t mix(uint64_t h, const void* data, size_t n) {
  auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * kPrime;
  return h;
}

uint64_t mixText(uint64_t h, std::string_view s) {
  h = mix(h, s.data(), s.size());
  // The zero byte ends the text, so that "ab" then "c" differs from "a" then "bc".
  return mix(h, "\0", 1);
}

uint64_t mixFloat(uint64_t h, float f) {
  if (f == 0) f = 0;  // -0 and 0 hash alike
  return mix(h, &f, sizeof f);
}

class Hasher : public FieldVisitor {
 public:
  uint64_t h;
  explicit Hasher(uint64_t seed) : h(seed) {}
  void field(const char* n, bool& v) override {
    name(n);
    h = mix(h, &v, 1);
  }
  void field(const char* n, int32_t& v, FieldRange) override {
    name(n);
    h = mix(h, &v, sizeof v);
  }
  void field(const char* n, float& v, FieldRange) override {
    name(n);
    h = mixFloat(h, v);
  }
  void field(const char* n, std::string& v) override {
    name(n);
    h = mixText(h, v);
  }
  void field(const char* n, Vec2& v) override {
    name(n);
    h = mixFloat(mixFloat(h, v.x), v.y);
  }
  void field(const char* n, Vec3& v) override {
    name(n);
    h = mixFloat(mixFloat(mixFloat(h, v.x), v.y), v.z);
  }
  void field(const char* n, Color& v) override {
    name(n);
    h = mixFloat(mixFloat(mixFloat(mixFloat(h, v.r), v.g), v.b), v.a);
  }
  void field(const char* n, ObjRef& v) override {
    name(n);
    object(v.get());
  }
  void field(const char* n, ComponentRefBase& v) override {
    name(n);
    Component* c = v.getBase();
    object(c ? v.object() : nullptr);
    // The object alone would not tell which of its components is meant, so the type name goes in
    // too.
    if (c) h = mixText(h, c->typeName());
  }
  void field(const char* n, TemplateRef& v) override {
    name(n);
    h = mixText(h, v ? std::string_view(v->name()) : std::string_view("-"));
  }
  void enumField(const char* n, int32_t& v, EnumNames) override {
    name(n);
    h = mix(h, &v, sizeof v);
  }
  void list(const char* n, ListAccess& l, FieldRange) override {
    name(n);
    // The length goes in before the elements, so the end of a list is part of the hash. uint64_t
    // keeps its width independent of size_t.
    uint64_t size = l.size();
    h = mix(h, &size, sizeof size);
    for (size_t i = 0; i < l.size(); ++i) l.visit(i, *this);
  }

 private:
  void name(const char* n) { h = mixText(h, n); }
  void object(const GameObject* o) {
    if (!o) {
      h = mixText(h, "-");
      return;
    }
    // Path of names from the root, leaf first (cheap to walk).
    for (const GameObject* p = o; p; p = p->parent()) h = mixText(h, p->name());
    // The closing slash sets a root object named "-" apart from a null reference, which mixes in
    // "-" alone.
    h = mix(h, "/", 1);
  }
};

}  // namespace

DumpJson dumpWorldJson(const World& world) {
  std::vector<GameObject*> roots;
  world.roots(roots);
  std::set<uint32_t> referenced;
  RefCollector rc(referenced);
  for (const GameObject* r : roots) collectRefs(*r, rc);
  IdRefs refs;
  DumpJson j = DumpJson::object();
  j["scene"] = world.activeSceneName().empty() ? "DUMP" : world.activeSceneName();
  DumpJson objs = DumpJson::array();
  for (const GameObject* r : roots) objs.push_back(dumpObject(*r, referenced, refs));
  j["objects"] = std::move(objs);
  return j;
}

void printDump(const DumpJson& j, std::ostream& out) {
  print(j, out, 0);
  out << '\n';
}

void dumpWorld(const World& world, std::ostream& out) {
  printDump(dumpWorldJson(world), out);
}

uint64_t hashFields(const Component& c, uint64_t seed) {
  // Mixes class name, fields and enabled flag, in that order. Passing the result on as the next
  // seed chains components, and their order then counts.
  Hasher h(mixText(seed, c.typeName()));
  mut(c).fields(h);
  bool on = c.enabled();
  return mix(h.h, &on, 1);
}

void installFieldHasher(World& world) {
  world.setFieldHasher(&hashFields);
}

}  // namespace sky::content
