/*
 * Compiles a JSON list of objects into a Plan made of Shape trees, and later builds world objects
 * from those trees. Compiler makes the shapes first, registering ids and collecting component
 * values, then reads those values into throwaway components to report mistakes. buildPlan takes
 * the same shapes through its own passes: objects and components, then field values and
 * references, then active flags. Both halves look references up with resolveRef; CompileRefs tests
 * that a target exists, BuildRefs hands out the object built for it. The component slots,
 * copiedChildren and the built pointer match a planned object to the real one, also inside
 * template copies.
 */
#include "engine/content/plan.h"

#include <algorithm>
#include <cmath>

#include "engine/content/field_io.h"
#include "engine/content/limits.h"
#include "engine/core/world.h"
#include "engine/display/display.h"
#include "engine/display/text_table.h"

namespace sky::content {

namespace {

constexpr const char* kObjectKeys[] = {"name",     "id",       "tag",       "layer", "active",
                                       "position", "euler",    "rotation",  "scale", "components",
                                       "children", "template", "overrides", "with"};
// These are the keys that readSettings reads. A key added there must be added here and to
// kObjectKeys, or it is reported as unknown; an override with an unknown key is not applied at
// all.
constexpr const char* kOverrideKeys[] = {"id",    "tag",      "layer", "active",    "position",
                                         "euler", "rotation", "scale", "components"};

// N is deduced from the array, so a key list can grow without a count to maintain.
template <size_t N>
bool isKey(const std::string& k, const char* const (&keys)[N]) {
  for (const char* s : keys)
    if (k == s) return true;
  return false;
}

// Splits "a/b/c" into its names; empty parts are kept so that callers can reject them.
std::vector<std::string> splitPath(const std::string& p) {
  std::vector<std::string> out;
  size_t start = 0;
  // Runs once more than there are slashes: "a//b" gives "a", "", "b", and "a/" gives "a", "". An
  // empty string gives one empty name, so the result is never an empty list.
  for (;;) {
    size_t slash = p.find('/', start);
    out.push_back(p.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return out;
}

// A null shape stands for the top level of the file, which has no path of its own.
std::string shapePathText(const Shape* s) {
  return s ? s->path : std::string("(top)");
}

// The one child named `name` of `parent` (or of the roots); an error when none or several.
Shape* childNamed(const std::vector<std::unique_ptr<Shape>>& kids, const std::string& name,
                  const Shape* parent, std::string& error) {
  // The search goes on after the first match, because an ambiguous name must be refused and the
  // message gives the number of matches.
  Shape* found = nullptr;
  int count = 0;
  for (const auto& k : kids)
    if (k->name == name) {
      if (!found) found = k.get();
      ++count;
    }
  // `error` is left alone on success; callers rely on that to tell a found object from a failed
  // lookup.
  if (count == 1) return found;
  if (count == 0)
    error = "no object \"" + name + "\" under \"" + shapePathText(parent) + "\"";
  else
    error = std::to_string(count) + " objects are named \"" + name + "\" under \"" +
            shapePathText(parent) + "\"; give the target an \"id\"";
  return nullptr;
}

// Resolves a reference string of the file: "#id", "/ROOT/CHILD" or a path relative to `from`
// ("HIT", "./HIT", "../SIBLING", ".").
Shape* resolveRef(const std::string& ref, Shape* from, const Plan& plan, std::string& error) {
  if (ref.empty()) {
    error = "empty reference (write null for none)";
    return nullptr;
  }
  // Ids belong to one plan. copyShape carries none over from a template, so an object inside a
  // copy can be reached by "#id" only when an override gives it an id here.
  if (ref[0] == '#') {
    auto it = plan.ids.find(ref.substr(1));
    if (it != plan.ids.end()) return it->second;
    error = "no object with id \"" + ref.substr(1) + "\" in this file";
    return nullptr;
  }
  // The walk has two states: at an object (`at` set, `top` false) or at the file's top level (`at`
  // null, `top` true). A relative path starts at `from`, which must then not be null. From
  // ROOT/HIT, "../SIBLING" steps up to ROOT and then looks among its children, while "../../OTHER"
  // reaches the top and looks among the roots.
  bool absolute = ref[0] == '/';
  std::vector<std::string> parts = splitPath(absolute ? ref.substr(1) : ref);
  Shape* at = absolute ? nullptr : from;
  bool top = absolute;
  for (const std::string& part : parts) {
    if (part.empty()) {
      error = "bad reference \"" + ref + "\" (empty name in the path)";
      return nullptr;
    }
    if (part == ".") continue;
    if (part == "..") {
      // Going up from the top level must be refused before the next step, since `at` is null
      // there.
      if (top) {
        error = "reference \"" + ref + "\" goes above the top of the file";
        return nullptr;
      }
      at = at->parent;
      top = at == nullptr;  // above a root object: the file's top level
      continue;
    }
    // childNamed knows only the failing step, so its text is kept apart and then wrapped in a
    // message that shows the whole reference.
    std::string err;
    at = childNamed(top ? plan.roots : at->children, part, at, err);
    top = false;
    if (!at) {
      error = "reference \"" + ref + "\" resolves to nothing: " + err;
      return nullptr;
    }
  }
  // A path such as "/." or a ".." written on a root object ends at the top level, which is a valid
  // place to pass through but not an object to refer to.
  if (top) {
    error = "reference \"" + ref + "\" names no object";
    return nullptr;
  }
  return at;
}

// Copies the structure of a template's tree as the objects a copy of it will have.
std::unique_ptr<Shape> copyShape(const Shape& src, Shape* parent, const std::string& path) {
  // Component values, layer, transform and active flag are not copied and stay unset, so
  // buildShape leaves what the instantiated template brings. Only what later checks and lookups
  // need is taken: names, component classes, tag and structure.
  auto s = std::make_unique<Shape>();
  s->name = src.name;
  s->kind = Shape::Kind::Copied;
  s->parent = parent;
  s->types = src.types;
  s->tag = src.tag;  // the copy's own tag until an override changes it
  s->path = path;
  // Counts the children that come with the template, as opposed to those the file adds later;
  // bindCopies pairs just these with real objects.
  s->copiedChildren = src.children.size();
  for (const auto& c : src.children)
    s->children.push_back(copyShape(*c, s.get(), path + "/" + c->name));
  return s;
}

// Reference checks while compiling: targets must exist in the plan; nothing is set.
class CompileRefs : public RefResolver {
 public:
  CompileRefs(const Plan& plan, CompileEnv& env) : plan_(plan), env_(env) {}
  // The object whose fields are being read, where relative references start. checkFields sets it
  // before each shape.
  Shape* from = nullptr;

  // The ObjRef stays untouched, since no object exists yet; finding the shape is the whole check.
  bool object(const std::string& ref, ObjRef&, std::string& error) override {
    return resolveRef(ref, from, plan_, error) != nullptr;
  }
  bool component(const std::string& ref, ComponentRefBase& out, std::string& error) override {
    Shape* s = resolveRef(ref, from, plan_, error);
    if (!s) return false;
    // Each class of the target is tried through a sample component: assign succeeds when the
    // reference accepts that class. The reference is then cleared so that it does not go on
    // pointing at the shared sample.
    for (const std::string& t : s->types) {
      Component* c = env_.sample(t);
      if (c && out.assign(c)) {
        out.assign(nullptr);
        return true;
      }
    }
    std::string has;
    for (const std::string& t : s->types) has += (has.empty() ? "" : ", ") + t;
    error = "\"" + ref + "\" (" + s->path + ") has no " + out.targetType() + " component" +
            (has.empty() ? " (it has none)" : " (it has " + has + ")");
    return false;
  }
  bool templ(const std::string& name, TemplateRef&, std::string& error) override {
    if (env_.hasTemplate(name)) return true;
    error = "missing template \"" + name + "\"";
    return false;
  }

 private:
  const Plan& plan_;
  CompileEnv& env_;
};

// Reference setting while building: targets are the objects made for the shapes.
class BuildRefs : public RefResolver {
 public:
  BuildRefs(const Plan& plan, World& world) : plan_(plan), world_(world) {}
  Shape* from = nullptr;

  bool object(const std::string& ref, ObjRef& out, std::string& error) override {
    Shape* s = resolveRef(ref, from, plan_, error);
    // A shape can be found and still have no object, when its place in the template copy could not
    // be bound. resolveRef writes no error in that case, so the text is supplied here.
    if (!s || !s->built) {
      if (error.empty()) error = "\"" + ref + "\" was not built";
      return false;
    }
    out = ObjRef(s->built);
    return true;
  }
  bool component(const std::string& ref, ComponentRefBase& out, std::string& error) override {
    Shape* s = resolveRef(ref, from, plan_, error);
    if (!s || !s->built) {
      if (error.empty()) error = "\"" + ref + "\" was not built";
      return false;
    }
    // The first component that fits wins, in the object's own order; with several of one class, a
    // reference cannot pick a later one. Components already removed are passed over.
    for (Component* c : s->built->components())
      if (!c->removed() && out.assign(c)) return true;
    error = "\"" + ref + "\" has no " + std::string(out.targetType()) + " component";
    return false;
  }
  bool templ(const std::string& name, TemplateRef& out, std::string& error) override {
    Template* t = world_.findTemplate(name);
    if (!t) {
      error = "template \"" + name + "\" is not loaded";
      return false;
    }
    out = TemplateRef(t);
    return true;
  }

 private:
  const Plan& plan_;
  World& world_;
};

// Serves one plan: compileList must have finished before checkFields runs. Shapes are held by
// unique_ptr, so the raw pointers kept in withComponents_ and in the plan's ids survive the moves
// into the trees.
class Compiler {
 public:
  Compiler(Plan& plan, CompileEnv& env, Diagnostics& diag) : plan_(plan), env_(env), diag_(diag) {}

  void compileList(const Json& list, Shape* parent) {
    // Raised once per nested list, so roots are compiled at level 1 and their children at level 2;
    // withinLimits reads it.
    ++level_;
    for (const Json& node : list) {
      // Once the plan is too large, the lists at all levels stop here, which also keeps the
      // message from being repeated for each further object.
      if (tooLarge_) break;
      auto s = compileObject(node, parent);
      // An object that cannot be compiled is dropped together with its subtree; its siblings are
      // still compiled, so one run reports as many problems as it can.
      if (!s) continue;
      if (parent)
        parent->children.push_back(std::move(s));
      else
        plan_.roots.push_back(std::move(s));
    }
    --level_;
  }

  // Field values are checked once the whole tree exists, so that references can look anywhere.
  void checkFields() {
    // A fresh component is made for each set, so values of one set cannot hide a problem in
    // another. checkClip, checkTextKey and checkArt look at the component's fields and therefore
    // must come after readFields, while checkSpecialKeys and checkMesh look at the JSON alone.
    CompileRefs refs(plan_, env_);
    for (Shape* s : withComponents_) {
      refs.from = s;
      for (const ComponentSet& cs : s->components) {
        std::unique_ptr<Component> c = ComponentRegistry::create(cs.type);
        if (!c) continue;  // reported when the component was read
        readFields(*c, cs.values, refs, FieldSource{plan_.file, s->path, cs.label}, diag_);
        checkSpecialKeys(cs, s->path);
        checkClip(cs, *c, s->path);
        checkTextKey(cs, *c, s->path);
        checkArt(cs, *c, s->path);
        checkMesh(cs, s->path);
      }
    }
  }

 private:
  void error(const std::string& path, const std::string& field, std::string msg) {
    diag_.add(plan_.file, path, field, std::move(msg));
  }

  // The order of steps matters. The name gives the path used in messages, and the limits are
  // tested before a template is copied. The template's classes must be known before readSettings
  // assigns component slots, and its children must exist before overrides and inputs look for
  // them. The file's own children come last, so they follow the copied ones and override paths
  // cannot reach them.
  std::unique_ptr<Shape> compileObject(const Json& node, Shape* parent) {
    std::string parentPath = parent ? parent->path : std::string();
    auto s = std::make_unique<Shape>();
    s->parent = parent;
    const TemplateDef* def = nullptr;
    if (auto t = node.find("template"); t != node.end()) {
      // The object's name is not read yet, so "?" takes its place in the path.
      std::string tplPath = parentPath.empty() ? "?" : parentPath + "/?";
      if (!t->is_string()) {
        error(tplPath, "template", "expected a template name, got " + describe(*t));
        return nullptr;
      }
      std::string err;
      def = env_.compiledTemplate(t->get<std::string>(), err);
      if (!def) {
        std::string shown = node.contains("name") && node["name"].is_string()
                                ? node["name"].get<std::string>()
                                : t->get<std::string>();
        error(parentPath.empty() ? shown : parentPath + "/" + shown, "template", err);
        return nullptr;
      }
    }
    if (auto n = node.find("name"); n != node.end() && n->is_string()) {
      s->name = n->get<std::string>();
    } else if (def) {
      // A template copy may leave out its name and then takes the template's.
      s->name = def->name;
    } else {
      error(parentPath.empty() ? "?" : parentPath + "/?", "name",
            n == node.end() ? "an object needs a \"name\""
                            : "expected a string, got " + describe(*n));
      return nullptr;
    }
    s->path = parentPath.empty() ? s->name : parentPath + "/" + s->name;
    // This is the last point where the object can be dropped. From here on it is kept, so pointers
    // to it may be stored in the plan's ids and in withComponents_.
    if (!withinLimits(*s, def)) return nullptr;
    // An unknown key is reported but does not cost the object; the rest of it is still compiled
    // and checked.
    for (auto it = node.begin(); it != node.end(); ++it)
      if (!isKey(it.key(), kObjectKeys))
        error(s->path, it.key(),
              it.key() == "repeat" ? "a repeat node belongs in a list of objects"
                                   : "unknown key of an object");
    // The template's root becomes this object itself, so its classes and tag are taken over
    // directly; only the objects below it become Copied shapes. The template's plan must have a
    // root here.
    if (def) {
      const Shape& root = *def->plan.roots.front();
      s->kind = Shape::Kind::Instance;
      s->source = def;
      s->types = root.types;
      s->tag = root.tag;
      s->copiedChildren = root.children.size();
      for (const auto& c : root.children)
        s->children.push_back(copyShape(*c, s.get(), s->path + "/" + c->name));
    }
    readSettings(node, *s);
    if (auto o = node.find("overrides"); o != node.end()) {
      if (!def)
        error(s->path, "overrides", "only a template copy has overrides");
      else
        readOverrides(*o, *s);
    }
    if (auto w = node.find("with"); w != node.end()) {
      if (!def)
        error(s->path, "with", "only a template copy takes inputs");
      else
        readInputs(*w, *s, *def);
    }
    if (auto c = node.find("children"); c != node.end()) {
      if (c->is_array())
        compileList(*c, s.get());
      else
        error(s->path, "children", "expected a list, got " + describe(*c));
    }
    return s;
  }

  // Counts the object (a template copy in full) and checks the plan's size and depth.
  bool withinLimits(const Shape& s, const TemplateDef* def) {
    // A copy fills several levels at once: a template 3 deep placed at level 2 reaches level 2 + 3
    // - 1 = 4. A plain object reaches just its own level.
    const int depth = level_ + (def ? def->plan.depth - 1 : 0);
    if (depth > kMaxObjectDepth) {
      if (!tooDeepReported_)
        error(s.path, "",
              "objects nest more than " + std::to_string(kMaxObjectDepth) +
                  " deep (template copies included)");
      tooDeepReported_ = true;
      return false;
    }
    // The template's total already includes the copies nested in it, so one addition covers the
    // whole copy without walking it.
    plan_.objects += def ? def->plan.objects : 1;
    if (plan_.objects > kMaxPlanObjects) {
      error(s.path, "",
            "more than " + std::to_string(kMaxPlanObjects) +
                " objects (template copies counted in full)");
      tooLarge_ = true;
      return false;
    }
    // Kept for templates: when this plan is placed as a copy elsewhere, its depth goes into the
    // sum above.
    plan_.depth = std::max(plan_.depth, depth);
    return true;
  }

  // Keys shared by objects and overrides: id, tag, layer, active, transform, components.
  void readSettings(const Json& node, Shape& s) {
    const std::string& path = s.path;
    if (auto v = node.find("id"); v != node.end()) {
      if (!v->is_string() || v->get<std::string>().empty()) {
        error(path, "id", "expected a non-empty string, got " + describe(*v));
      } else {
        // emplace keeps the first owner of an id, so references go to that one, and the message
        // can name its path.
        auto [it, fresh] = plan_.ids.emplace(v->get<std::string>(), &s);
        if (!fresh)
          error(
              path, "id",
              "duplicate id \"" + v->get<std::string>() + "\" (also on " + it->second->path + ")");
      }
    }
    if (auto v = node.find("tag"); v != node.end()) {
      if (v->is_string())
        s.tag = v->get<std::string>();
      else
        error(path, "tag", "expected a string, got " + describe(*v));
    }
    if (auto v = node.find("layer"); v != node.end()) {
      if (v->is_number_integer() && v->get<int64_t>() >= 0 && v->get<int64_t>() <= 31)
        s.layer = static_cast<int32_t>(v->get<int64_t>());
      else
        error(path, "layer", "expected a whole number from 0 to 31, got " + describe(*v));
    }
    if (auto v = node.find("active"); v != node.end()) {
      if (v->is_boolean())
        s.active = v->get<bool>();
      else
        error(path, "active", "expected true or false, got " + describe(*v));
    }
    // Shared by the settings below; numbers fills it only when the whole list is good, so a failed
    // read never leaves a half-written value in the shape.
    float f[4];
    if (auto v = node.find("position"); v != node.end() && numbers(*v, f, 3, path, "position"))
      s.position = Vec3(f[0], f[1], f[2]);
    auto euler = node.find("euler");
    auto rot = node.find("rotation");
    // With both given, neither is used and the rotation stays unset.
    if (euler != node.end() && rot != node.end())
      error(path, "rotation", "give either \"euler\" or \"rotation\", not both");
    else if (euler != node.end() && numbers(*euler, f, 3, path, "euler"))
      s.rotation = eulerToQuat(Vec3(f[0], f[1], f[2]));
    else if (rot != node.end() && numbers(*rot, f, 4, path, "rotation")) {
      // The file writes x, y, z, w while the constructor takes w first, hence f[3] in front: [0,
      // 0, 0, 1] becomes Quat(1, 0, 0, 0).
      Quat q(f[3], f[0], f[1], f[2]);
      float len = glm::length(q);
      // A near-zero length has no direction and cannot be divided by. Other lengths are
      // normalised: [0, 0, 0, 2] has length 2 and becomes w = 1. A quaternion within 1e-6 of unit
      // length is kept exactly as written.
      if (len < 1e-6f)
        error(path, "rotation", "a rotation [x, y, z, w] must not be all zero");
      else
        s.rotation = std::fabs(len - 1) < 1e-6f ? q : q / len;
    }
    if (auto v = node.find("scale"); v != node.end()) {
      // One number scales evenly: 2 means (2, 2, 2). Otherwise a list of three is expected.
      if (isFloatNumber(*v))
        s.scale = Vec3(v->get<float>());
      else if (numbers(*v, f, 3, path, "scale"))
        s.scale = Vec3(f[0], f[1], f[2]);
    }
    if (auto v = node.find("components"); v != node.end()) readComponents(*v, s);
  }

  bool numbers(const Json& v, float* out, size_t n, const std::string& path, const char* key) {
    // The length and each element are tested before anything is written, so `out` is unchanged on
    // failure.
    bool ok = v.is_array() && v.size() == n;
    for (size_t i = 0; ok && i < n; ++i) ok = isFloatNumber(v[i]);
    if (!ok) {
      error(path, key, "expected a list of " + std::to_string(n) + " numbers, got " + describe(v));
      return false;
    }
    for (size_t i = 0; i < n; ++i) out[i] = v[i].get<float>();
    return true;
  }

  void readComponents(const Json& comps, Shape& s) {
    if (!comps.is_object()) {
      error(s.path, "components",
            "expected an object of component class -> field values, got " + describe(comps));
      return;
    }
    for (auto it = comps.begin(); it != comps.end(); ++it) {
      const std::string& type = it.key();
      if (!ComponentRegistry::has(type)) {
        error(s.path, type, "unknown component \"" + type + "\"" + suggestion(type));
        continue;
      }
      const Json& v = it.value();
      // Holds pointers into the JSON. An object is one entry, a list gives one entry per component
      // of the class, and an empty list changes nothing.
      std::vector<const Json*> entries;
      if (v.is_object()) {
        entries.push_back(&v);
      } else if (v.is_array()) {
        for (const Json& e : v) entries.push_back(&e);
      } else {
        error(s.path, type,
              "expected an object of field values (or a list of them), got " + describe(v));
        continue;
      }
      // Counted before the loop, because the loop itself appends to types. With one AudioSource
      // from the template and a list of two entries, existing is 1: entry 0 changes the present
      // component (slot 0), and entry 1 adds a new one (slot -1).
      int existing = static_cast<int>(std::count(s.types.begin(), s.types.end(), type));
      for (size_t k = 0; k < entries.size(); ++k) {
        ComponentSet cs;
        cs.type = type;
        cs.label = entries.size() > 1 || existing > 1 ? type + "[" + std::to_string(k) + "]" : type;
        // A bad entry still uses up its index, so the entries after it keep addressing the
        // component at their own position.
        if (!entries[k]->is_object()) {
          error(s.path, cs.label,
                "expected an object of field values, got " + describe(*entries[k]));
          continue;
        }
        cs.values = *entries[k];
        if (static_cast<int>(k) < existing) {
          cs.slot = static_cast<int>(k);
        } else {
          // Adding the class to types at once lets references and inputs find a component that
          // will exist only after building.
          cs.slot = -1;
          s.types.push_back(type);
        }
        s.components.push_back(std::move(cs));
      }
    }
    if (!s.components.empty()) withComponents_.push_back(&s);
  }

  void readOverrides(const Json& overrides, Shape& inst) {
    if (!overrides.is_object()) {
      error(inst.path, "overrides",
            "expected an object of path -> changes, got " + describe(overrides));
      return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      const std::string& p = it.key();
      std::string field = "overrides." + p;
      // "." is refused because the copy's top object is changed by the keys of the object itself;
      // "/" and "#" would lead out of the copy.
      if (p.empty() || p == "." || p[0] == '/' || p[0] == '#') {
        error(inst.path, field,
              "an override path names an object inside the copy, e.g. \"GUN/MUZZLE\"");
        continue;
      }
      Shape* at = &inst;
      std::string err;
      for (const std::string& part : splitPath(p)) {
        // An empty name gives null with `err` still empty, which is how the message below tells a
        // malformed path from a missing object.
        at = part.empty() ? nullptr : childNamed(at->children, part, at, err);
        if (!at) break;
      }
      if (!at || at->kind != Shape::Kind::Copied) {
        error(inst.path, field,
              at ? "\"" + p + "\" is not part of the template copy"
                 : "no such object in the copy of \"" + inst.source->name +
                       "\": " + (err.empty() ? "empty name in the path" : err));
        continue;
      }
      const Json& changes = it.value();
      if (!changes.is_object()) {
        error(at->path, field, "expected an object of changes, got " + describe(changes));
        continue;
      }
      // All unknown keys are reported before the override is given up, rather than just the first.
      bool ok = true;
      for (auto c = changes.begin(); c != changes.end(); ++c)
        if (!isKey(c.key(), kOverrideKeys)) {
          error(at->path, c.key(), "unknown key of an override");
          ok = false;
        }
      if (ok) readSettings(changes, *at);
    }
  }

  // "with": each input the template declares sets its value on the fields the declaration
  // names (checked there, see checkTemplateInputs); one component set per object and class.
  void readInputs(const Json& with, Shape& inst, const TemplateDef& def) {
    if (!with.is_object()) {
      error(inst.path, "with", "expected an object of input -> value, got " + describe(with));
      return;
    }
    // Maps an object and class to an index in that object's components. An index is kept rather
    // than a pointer, since adding a set may move the vector's elements.
    std::vector<std::pair<std::pair<Shape*, std::string>, size_t>> sets;  // (object, class) -> set
    for (auto in = with.begin(); in != with.end(); ++in) {
      const std::string field = "with." + in.key();
      auto decl = def.inputs.find(in.key());
      if (decl == def.inputs.end()) {
        std::string names;
        for (auto d = def.inputs.begin(); d != def.inputs.end(); ++d)
          names += (names.empty() ? "" : ", ") + d.key();
        error(inst.path, field,
              "\"" + def.name + "\" takes no input \"" + in.key() + "\" (" +
                  (names.empty() ? std::string("it takes none") : "it takes " + names) + ")");
        continue;
      }
      // The declaration reads object path -> class -> field. If an input "power" is declared as
      // {"GUN": {"Weapon": "damage"}}, then "with": {"power": 5} puts {"damage": 5} into a Weapon
      // set on the copy's GUN. The path "." means the copy's top object.
      for (auto target = decl->begin(); target != decl->end(); ++target) {
        Shape* at = &inst;
        std::string err;
        if (target.key() != ".")
          for (const std::string& part : splitPath(target.key())) {
            at = childNamed(at->children, part, at, err);
            if (!at) break;
          }
        if (!at) {
          error(inst.path, field, err);
          continue;
        }
        for (auto cls = target->begin(); cls != target->end(); ++cls) {
          if (std::find(at->types.begin(), at->types.end(), cls.key()) == at->types.end()) {
            error(at->path, field, "has no " + cls.key() + " component");
            continue;
          }
          const std::pair<Shape*, std::string> key{at, cls.key()};
          auto it =
              std::find_if(sets.begin(), sets.end(), [&](const auto& e) { return e.first == key; });
          if (it == sets.end()) {
            // A shape that already has sets was listed by readComponents; listing it again would
            // check its fields, and report their problems, twice.
            if (at->components.empty()) withComponents_.push_back(at);
            ComponentSet cs;
            cs.type = cls.key();
            // Inputs go to the first component of the class. The set is appended after those from
            // the object's settings and the overrides, and buildPlan applies sets in order, so an
            // input wins over a value given there for the same field of that component.
            cs.slot = 0;
            cs.values = Json::object();
            cs.label = cls.key();
            at->components.push_back(std::move(cs));
            sets.push_back({key, at->components.size() - 1});
            // push_back may have invalidated the old iterator, so it is taken anew.
            it = sets.end() - 1;
          }
          Json& values = at->components[it->second].values;
          const Json& fields = cls.value();
          // A declaration may name one field or a list of them; each named field gets the same
          // value.
          if (fields.is_string())
            values[fields.get<std::string>()] = in.value();
          else
            for (const Json& f : fields) values[f.get<std::string>()] = in.value();
        }
      }
    }
  }

  // A sound player's clip is a reference into the clip catalogue (content/sounds, content/music).
  void checkClip(const ComponentSet& cs, Component& c, const std::string& path) {
    const auto* names = env_.clipNames();
    auto* src = dynamic_cast<AudioSource*>(&c);
    // Without a clip list there is nothing to check against. A clip that the file does not mention
    // is a default of the component and is not reported here.
    if (!names || !src || !cs.values.contains("clip") || src->clip.empty()) return;
    if (names->count(src->clip) == 0)
      error(path, cs.label + ".clip",
            "unknown clip \"" + src->clip + "\" (no sounds/" + src->clip + ".json or music/" +
                src->clip + ".json)");
  }

  // A text display's key must name a text of the text table.
  void checkTextKey(const ComponentSet& cs, Component& c, const std::string& path) {
    const TextTable* table = env_.texts();
    auto* text = dynamic_cast<TextDisplay*>(&c);
    // As with clips, only a key written in the file is checked, and only when a text table is
    // present.
    if (!table || !text || text->textKey.empty() || !cs.values.contains("textKey")) return;
    if (!table->has(text->textKey))
      error(path, cs.label + ".textKey",
            "unknown text key \"" + text->textKey + "\" (no such key in texts/*.json)");
  }

  // An image named "art/NAME" must be a file of content/art.
  void checkArt(const ComponentSet& cs, Component& c, const std::string& path) {
    auto check = [&](const char* field, const std::string& name) {
      constexpr std::string_view kPrefix = "art/";
      // rfind from position 0 matches just at the start, so it is a prefix test. "art/hero" leads
      // to hasArt("hero"), while names without the prefix are left alone.
      if (!cs.values.contains(field) || name.rfind(kPrefix, 0) != 0) return;
      const std::string art = name.substr(kPrefix.size());
      if (!env_.hasArt(art))
        error(path, cs.label + "." + field, "no art file art/" + art + ".svg for \"" + name + "\"");
    };
    if (auto* img = dynamic_cast<UIImage*>(&c)) check("sprite", img->sprite);
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(&c)) check("sprite", sprite->sprite);
    if (auto* mesh = dynamic_cast<MeshRenderer*>(&c)) check("texture", mesh->texture);
  }

  // A drawn mesh must exist: a kit shape or a model of content/meshes.
  void checkMesh(const ComponentSet& cs, const std::string& path) {
    // Works on the class name and the raw value, so it needs no component. A mesh that is missing
    // or not a string is passed over here.
    if (cs.type != "MeshRenderer") return;
    auto m = cs.values.find("mesh");
    if (m == cs.values.end() || !m->is_string()) return;
    const std::string& name = m->get_ref<const std::string&>();
    if (!env_.hasMesh(name))
      error(path, cs.label + ".mesh",
            "no mesh \"" + name +
                "\" (a kit shape: box, wedge, cylinder, cone, sphere, quad; or a "
                "model of content/meshes)");
  }

  void checkSpecialKeys(const ComponentSet& cs, const std::string& path) {
    for (auto it = cs.values.begin(); it != cs.values.end(); ++it) {
      // Keys that start with "$" speak to the loader instead of naming a component field;
      // buildPlan applies "$enabled" itself after the fields are read.
      if (it.key().empty() || it.key()[0] != '$') continue;
      if (it.key() != "$enabled")
        error(path, cs.label + "." + it.key(), "unknown key (the only $ key is \"$enabled\")");
      else if (!it.value().is_boolean())
        error(path, cs.label + ".$enabled", "expected true or false, got " + describe(it.value()));
    }
  }

  static std::string suggestion(const std::string& type) {
    std::string best;
    // Only a distance below 4 is worth suggesting, and on a tie the earlier name stays.
    size_t bestScore = 4;
    for (const std::string& n : ComponentRegistry::names()) {
      size_t d = 0;
      std::string a = type, b = n;
      std::transform(a.begin(), a.end(), a.begin(), ::tolower);
      std::transform(b.begin(), b.end(), b.begin(), ::tolower);
      if (a == b)
        d = 0;
      else {
        // Cheap closeness: shared prefix and length difference.
        size_t common = 0;
        while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
        // The distance is the longer length minus the shared prefix. "MeshRender" against
        // "MeshRenderer" gives 12 - 10 = 2 and is suggested; a slip in the second letter leaves a
        // prefix of 1 and a distance of 11, so nothing is offered.
        d = std::max(a.size(), b.size()) - common;
      }
      if (d < bestScore) {
        bestScore = d;
        best = n;
      }
    }
    return best.empty() ? "" : " (did you mean \"" + best + "\"?)";
  }

  Plan& plan_;
  CompileEnv& env_;
  Diagnostics& diag_;
  int level_ = 0;  // depth of the objects being compiled (1: the roots)
  // Keeps the depth message to one per plan, although each object that lies too deep is dropped.
  bool tooDeepReported_ = false;
  bool tooLarge_ = false;
  std::vector<Shape*> withComponents_;
};

// --- building ---

struct PendingFields {
  // One component set waiting for its values. They are read only when all shapes have been built,
  // since a reference may name an object that is made later.
  Shape* shape;
  // Points into the shape's components, so that vector must not change while entries are pending.
  const ComponentSet* set;
  Component* component;
};

// Pairs shapes and objects by child index. This depends on copied children standing first in
// Shape::children and in the same order as the template's; the bound copiedChildren keeps the
// file's own children out. Where a real child is missing, its whole subtree stays unbound.
void bindCopies(Shape& s, GameObject& o) {
  s.built = &o;
  for (size_t i = 0; i < s.copiedChildren && i < s.children.size(); ++i)
    if (GameObject* c = o.child(static_cast<int>(i))) bindCopies(*s.children[i], *c);
}

Component* nthOfType(GameObject& o, const std::string& type, int n) {
  // n is lowered only when the class matches, because the tests before it cut the condition short.
  // For n = 1 the first match compares 1 with 0 and lowers n, and the second match is returned.
  for (Component* c : o.components())
    if (!c->removed() && type == c->typeName() && n-- == 0) return c;
  return nullptr;
}

// Makes or finds the object of one shape, applies its settings, then does the same for the
// children, so a parent exists before its children need it. Component values are only queued in
// `pending`, and `order` records the shapes that got an object.
void buildShape(World& world, Shape& s, GameObject* parent, GameObject* existing,
                std::vector<PendingFields>& pending, std::vector<Shape*>& order) {
  GameObject* o = existing;
  switch (s.kind) {
    case Shape::Kind::Plain:
      // An object handed in by the caller is reused and renamed; otherwise a new one is made.
      if (!o) o = world.create(s.name, parent);
      o->setName(s.name);
      s.built = o;
      break;
    case Shape::Kind::Instance: {
      // NOTE: the copy is made active and deactivated afterwards if the file asks; loading
      // defers creation calls, so nothing runs in between.
      Template* t = world.findTemplate(s.source->name);
      // If the world does not have the template, a bare object takes its place, so the shape still
      // has something to carry its settings.
      o = t ? world.instantiate(*t->root(), parent) : world.create(s.name, parent);
      o->setName(s.name);
      bindCopies(s, *o);
      break;
    }
    case Shape::Kind::Copied:
      // Already bound when the enclosing template copy was instantiated; nothing is created here.
      o = s.built;
      break;
  }
  // A copied shape that was never bound is skipped with everything below it.
  if (!o) return;
  order.push_back(&s);
  // Only settings that were given are applied, so an unset one leaves the value that came with the
  // template.
  if (s.tag) o->setTag(*s.tag);
  if (s.layer) o->setLayer(*s.layer);
  if (s.position) o->setLocalPosition(*s.position);
  if (s.rotation) o->setLocalRotation(*s.rotation);
  if (s.scale) o->setLocalScale(*s.scale);
  // Sets must be applied in their stored order: an input's set looks for slot 0, which may be a
  // component that an earlier set with slot -1 has just added.
  for (const ComponentSet& cs : s.components) {
    Component* c = cs.slot < 0 ? o->addComponent(ComponentRegistry::create(cs.type))
                               : nthOfType(*o, cs.type, cs.slot);
    if (c) pending.push_back({&s, &cs, c});
  }
  // Children that came with a template copy are bound already; the others are made here.
  for (const auto& child : s.children) buildShape(world, *child, o, nullptr, pending, order);
}

size_t countShapes(const Shape& s) {
  size_t n = 1;
  for (const auto& c : s.children) n += countShapes(*c);
  return n;
}

}  // namespace

// plan.file must be filled in beforehand, since the messages carry it. Field checks wait for the
// complete trees because a reference may point forward to a later object.
void compilePlan(const Json& objects, Plan& plan, CompileEnv& env, Diagnostics& diag) {
  Compiler c(plan, env, diag);
  if (!objects.is_array()) {
    diag.add(plan.file, "", "objects", "expected a list of objects, got " + describe(objects));
    return;
  }
  c.compileList(objects, nullptr);
  c.checkFields();
}

// Checks the declared inputs against the template's own tree. readInputs walks the same path ->
// class -> field structure for each copy and leaves field names to this check.
void checkTemplateInputs(const TemplateDef& def, CompileEnv& env, Diagnostics& diag) {
  if (!def.inputs.is_object()) {
    diag.add(def.file, def.name, "inputs",
             "expected an object of input -> object path -> class -> field, got " +
                 describe(def.inputs));
    return;
  }
  // Input paths start at the single root object; without exactly one there is nothing to check
  // them against.
  if (def.plan.roots.size() != 1) return;
  for (auto in = def.inputs.begin(); in != def.inputs.end(); ++in) {
    const std::string field = "inputs." + in.key();
    if (!in->is_object()) {
      diag.add(def.file, def.name, field,
               "expected an object of object path -> class -> field, got " + describe(*in));
      continue;
    }
    for (auto target = in->begin(); target != in->end(); ++target) {
      Shape* at = def.plan.roots.front().get();
      std::string err;
      if (target.key() != ".")
        for (const std::string& part : splitPath(target.key())) {
          at = part.empty() ? nullptr : childNamed(at->children, part, at, err);
          if (!at) break;
        }
      if (!at) {
        diag.add(def.file, def.name, field,
                 "no object \"" + target.key() + "\" in the template" +
                     (err.empty() ? std::string() : ": " + err));
        continue;
      }
      if (!target->is_object()) {
        diag.add(def.file, def.name, field + "." + target.key(),
                 "expected an object of class -> field, got " + describe(*target));
        continue;
      }
      for (auto cls = target->begin(); cls != target->end(); ++cls) {
        // Gives the spot in the declaration, such as "inputs.power.GUN.Weapon"; the path "." is
        // left out, giving "inputs.power.Weapon".
        const std::string where =
            field + (target.key() == "." ? "" : "." + target.key()) + "." + cls.key();
        if (std::find(at->types.begin(), at->types.end(), cls.key()) == at->types.end()) {
          diag.add(def.file, def.name, where,
                   "\"" + target.key() + "\" has no " + cls.key() + " component");
          continue;
        }
        std::vector<const Json*> fields;
        if (cls->is_string())
          fields.push_back(&*cls);
        else if (cls->is_array())
          for (const Json& f : *cls) fields.push_back(&f);
        // Reached both by a value of the wrong kind and by an empty list, which would connect the
        // input to nothing.
        if (fields.empty())
          diag.add(def.file, def.name, where,
                   "expected a field name or a list of them, got " + describe(*cls));
        // If there is no sample of the class, its field names cannot be verified and are passed
        // over.
        Component* sample = env.sample(cls.key());
        for (const Json* f : fields) {
          if (!f->is_string())
            diag.add(def.file, def.name, where, "expected a field name, got " + describe(*f));
          else if (sample && !hasField(*sample, f->get<std::string>()))
            diag.add(def.file, def.name, where,
                     "unknown field " + cls.key() + "." + f->get<std::string>());
        }
      }
    }
  }
}

// Between beginLoad and endLoad the objects are made first, then filled, then switched on or off.
// Filling needs all objects to exist so that references can be set, and creation calls stay
// deferred until the world is complete.
void buildPlan(World& world, Plan& plan, GameObject* intoRoot, Diagnostics& diag) {
  std::vector<PendingFields> pending;
  std::vector<Shape*> order;
  world.beginLoad();
  // Only the first root may go into the object the caller supplies; the others are created new.
  for (size_t i = 0; i < plan.roots.size(); ++i)
    buildShape(world, *plan.roots[i], nullptr, i == 0 ? intoRoot : nullptr, pending, order);
  BuildRefs refs(plan, world);
  for (const PendingFields& p : pending) {
    refs.from = p.shape;
    readFields(*p.component, p.set->values, refs,
               FieldSource{plan.file, p.shape->path, p.set->label}, diag);
    // A value that is not a boolean is ignored at this point; checkSpecialKeys reports it when the
    // plan is compiled.
    if (auto e = p.set->values.find("$enabled"); e != p.set->values.end() && e->is_boolean())
      p.component->setEnabled(e->get<bool>());
    // Runs once per set, after that set's values are in place, so a component changed by both an
    // override and an input is prepared twice.
    p.component->prepare();
  }
  // Active flags come last, so objects are not switched off while their parts are still being
  // added and filled. Parents come before their children in `order`.
  for (Shape* s : order)
    if (s->active && s->built) s->built->setActive(*s->active);
  world.endLoad();
}

// Walks the actual trees, so dropped objects are not included; plan.objects is the running total
// kept for the size limit and also counts the object that went over it.
size_t planObjectCount(const Plan& plan) {
  size_t n = 0;
  for (const auto& r : plan.roots) n += countShapes(*r);
  return n;
}

namespace {
std::vector<SceneCheck>& sceneChecks() {
  // A static inside the function is created on first use, so checks can be registered from other
  // source files' static initialisers, whatever order those run in.
  static std::vector<SceneCheck> checks;
  return checks;
}
}  // namespace

void addSceneCheck(SceneCheck check) {
  std::vector<SceneCheck>& checks = sceneChecks();
  // Registering the same check again does nothing, so its problems are not reported twice.
  if (std::find(checks.begin(), checks.end(), check) == checks.end()) checks.push_back(check);
}

void runSceneChecks(const Plan& plan, Diagnostics& diag) {
  // Checks run in the order in which they were registered, all on the same plan and with the same
  // diagnostics.
  for (SceneCheck check : sceneChecks()) check(plan, diag);
}

}  // namespace sky::content
