/*
 * Loads a content folder into a catalogue of templates, scenes, models and texts, and turns
 * entries into plans that are built in a World. Files are sorted by their top-level keys;
 * templates are expanded at once but compiled after loading or on demand, since one may hold
 * copies of another. Scenes keep just their row variables and a pointer to their document, and are
 * expanded again at each compile. Loading and template errors gather in `errors_`, scene errors in
 * the caller's diagnostics. Templates have to be compiled before they are installed in a world,
 * because only those in the Ready state are installed.
 */
#include "engine/content/library.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/dump.h"
#include "engine/content/limits.h"
#include "engine/content/texts.h"
#include "engine/core/world.h"
#include "engine/platform/bounded_input.h"

namespace sky::content {

namespace fs = std::filesystem;

// The text table exists from the start because addFile dereferences it as soon as a text file
// arrives.
Library::Library() : texts_(std::make_shared<TextTable>()) {}
Library::~Library() = default;

namespace {

std::string lineColumn(const std::string& text, size_t byte) {
  size_t line = 1, col = 1;
  for (size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// Reads "vars" (an object whose values may use variables defined before them) into `scope`.
void readVars(const Json& doc, Scope& scope, ExpandContext& ctx) {
  auto v = doc.find("vars");
  if (v == doc.end()) return;
  if (!v->is_object()) {
    ctx.diag.add(ctx.file, "", "vars", "expected an object of name -> value, got " + describe(*v));
    return;
  }
  for (auto it = v->begin(); it != v->end(); ++it)
    scope.set(it.key(), expandValue(it.value(), scope, ctx, "", "vars." + it.key()));
}

// The message of a JSON error without its "[json.exception...]" prefix and position.
std::string jsonErrorText(const Json::exception& e) {
  std::string what = e.what();
  if (size_t at = what.find("] "); at != std::string::npos) what.erase(0, at + 2);
  size_t column = what.find("column");
  if (size_t colon = column == std::string::npos ? column : what.find(": ", column);
      colon != std::string::npos)
    what.erase(0, colon + 2);
  return what;
}

bool hasKey(const Json& doc, const char* k) {
  return doc.contains(k);
}

}  // namespace

// Gathers the paths and the art and clip catalogues first, then adds the files in sorted order and
// compiles the templates last. A file that fails leaves an error and the rest still load.
// Subfolders that do not exist are skipped.
void Library::loadDirectory(const std::string& dir) {
  std::vector<fs::path> paths;
  for (const char* sub : {"meshes", "templates", "scenes", "texts"}) {
    fs::path root = fs::path(dir) / sub;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) continue;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
      if (it->is_regular_file() && it->path().extension() == ".json") paths.push_back(it->path());
  }
  // Directory order is unspecified; sorting fixes the order of errors and which of two duplicates
  // is kept. Scene files thereby come before template files, so anything a scene file does to a
  // template has to wait for compileTemplates.
  std::sort(paths.begin(), paths.end());
  // The art catalogue: every content/art/**/NAME.svg is the image "art/NAME".
  art_.emplace();
  {
    std::error_code ec;
    const fs::path root = fs::path(dir) / "art";
    if (fs::is_directory(root, ec))
      for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".svg")
          art_->insert(fs::relative(it->path(), root).replace_extension().generic_string());
  }
  // The clip catalogue: one clip per sound or music file, named by the file.
  std::set<std::string, std::less<>> clips;
  // Tells "no sound or music folder" from "folders with no clips": in the first case setClipNames
  // is not called here, and in the second an empty set is stored.
  bool catalogue = false;
  for (const char* sub : {"sounds", "music"}) {
    std::error_code ec;
    fs::path root = fs::path(dir) / sub;
    if (!fs::is_directory(root, ec)) continue;
    catalogue = true;
    // Only the folder itself is listed, not its subfolders. sounds/hit.json gives "hit", and the
    // same name in both folders makes one entry.
    for (const auto& e : fs::directory_iterator(root, ec))
      if (e.path().extension() == ".json") clips.insert(e.path().stem().string());
  }
  if (catalogue) setClipNames(std::move(clips));
  for (const fs::path& p : paths) {
    std::string name = fs::relative(p, dir).generic_string();
    std::string why;
    // The size limit applies while reading, and the reason for a failure goes into the error.
    std::optional<std::string> text = readRegularFile(p.string(), kMaxFileBytes, &why);
    if (!text) {
      errors_.add(name, "", "", "cannot read the file: " + why);
      continue;
    }
    addFile(name, *text);
  }
  compileTemplates();
}

// Null means that no clip catalogue was set, which is different from an empty one.
const std::set<std::string, std::less<>>* Library::clipNames() const {
  return clips_ ? &*clips_ : nullptr;
}

void Library::setClipNames(std::set<std::string, std::less<>> names) {
  clips_ = std::move(names);
}

// The kind of a file comes from its keys, not its folder. Depth, syntax and the root type are
// checked in that order, and the first failure drops the file with one error.
void Library::addFile(const std::string& file, const std::string& text) {
  // Allocated on its own because scene entries keep pointers to the File and into its document;
  // these must stay valid as `files_` grows.
  auto f = std::make_unique<File>();
  f->name = file;
  // Nesting is checked before parsing: every later walk of the document recurses.
  if (size_t at = jsonTooDeepAt(text, kMaxJsonDepth); at != std::string_view::npos) {
    errors_.add(file, "", "",
                "nested more than " + std::to_string(kMaxJsonDepth) + " levels deep at " +
                    lineColumn(text, at + 1));
    return;
  }
  try {
    f->doc = Json::parse(text);
  } catch (const Json::parse_error& e) {
    errors_.add(file, "", "",
                "not valid JSON at " + lineColumn(text, e.byte) + ": " + jsonErrorText(e));
    return;
  } catch (const Json::exception& e) {
    // A number beyond the range of a double ("1e400") and the like.
    errors_.add(file, "", "", "not usable JSON: " + jsonErrorText(e));
    return;
  }
  if (!f->doc.is_object()) {
    errors_.add(file, "", "", "a content file is a JSON object");
    return;
  }
  bool isTemplate = hasKey(f->doc, "template") || hasKey(f->doc, "templates");
  bool isScene = hasKey(f->doc, "scene") || hasKey(f->doc, "scenes");
  // "texts" beside template or scene keys does not make a text file: such a file goes on below,
  // where the template or scene reader reports "texts" as an unknown key.
  if (hasKey(f->doc, "texts") && !isTemplate && !isScene) {
    readTextFile(file, f->doc, *texts_, textOrigin_, errors_);
    return;
  }
  bool isMesh = hasKey(f->doc, "meshes");
  // Exactly one kind is allowed: "scene" with "meshes" adds up to 2 and is refused, as is a sum of
  // 0.
  if (int(isTemplate) + int(isScene) + int(isMesh) != 1) {
    errors_.add(file, "", "",
                isTemplate || isScene || isMesh
                    ? "a file holds templates, scenes or models, only one of them"
                    : "a content file needs \"template\", \"templates\", \"scene\", "
                      "\"scenes\", \"meshes\" or \"texts\"");
    return;
  }
  if (isMesh) {
    // Models are read at once; only their catalogue is kept.
    meshes_.addFile(file, f->doc, errors_);
    // Makes the next compileTemplates resolve the models again, now with the new ones.
    meshesResolved_ = false;
    return;
  }
  files_.push_back(std::move(f));
  if (isTemplate)
    addTemplateFile(*files_.back());
  else
    addSceneFile(*files_.back());
}

// Expands the file's templates, takes the catalogue keys off each one and registers what remains
// as its source. A template that is refused is skipped while the others go on. Compiling is left
// for later, when the templates it copies may be known.
void Library::addTemplateFile(File& f) {
  ExpandContext ctx{errors_, f.name};
  for (auto it = f.doc.begin(); it != f.doc.end(); ++it)
    if (it.key() != "template" && it.key() != "templates" && it.key() != "vars")
      errors_.add(f.name, "", it.key(), "unknown key of a template file");
  Scope scope;
  readVars(f.doc, scope, ctx);
  // The file's own text of the templates is not read again once they are expanded: it is
  // moved, not copied.
  Json nodes = Json::array();
  // Both keys may be present; their entries go into one list so that they are expanded alike.
  if (auto t = f.doc.find("template"); t != f.doc.end()) nodes.push_back(std::move(*t));
  if (auto t = f.doc.find("templates"); t != f.doc.end()) {
    if (t->is_array())
      for (Json& n : *t) nodes.push_back(std::move(n));
    else
      errors_.add(f.name, "", "templates", "expected a list of template objects");
  }
  Json expanded = Json::array();
  expandObjectList(nodes, scope, ctx, "", expanded);
  for (Json& node : expanded) {
    auto n = node.find("name");
    if (n == node.end() || !n->is_string() || n->get<std::string>().empty()) {
      errors_.add(f.name, "?", "name", "a template needs a \"name\"");
      continue;
    }
    std::string name = n->get<std::string>();
    // "templateName" gives the catalogue name when copies must bear another object name (every
    // craft model is "PLAYER_PLANE_0", each under its own template name).
    if (auto tn = node.find("templateName"); tn != node.end()) {
      if (!tn->is_string() || tn->get<std::string>().empty()) {
        errors_.add(f.name, name, "templateName",
                    "expected a non-empty string, got " + describe(*tn));
        continue;
      }
      // The name is copied out before the key is erased. The node's own "name" stays in place and
      // remains the object's name.
      name = tn->get<std::string>();
      node.erase(tn);
    }
    // Both are taken off the node so that the source describes only objects. "inputs" is stored as
    // it is and checked in compile(); a "properties" of the wrong type is reported here, and the
    // template is kept with none.
    Json inputs = Json::object(), properties = Json::object();
    if (auto in = node.find("inputs"); in != node.end()) {
      inputs = std::move(*in);
      node.erase(in);
    }
    if (auto pr = node.find("properties"); pr != node.end()) {
      if (pr->is_object())
        properties = std::move(*pr);
      else
        errors_.add(f.name, name, "properties",
                    "expected an object of name -> value, got " + describe(*pr));
      node.erase(pr);
    }
    if (node.contains("template")) {
      errors_.add(f.name, name, "template",
                  "a template's root cannot itself be a template copy; make the copy a child, "
                  "or generate the variants with a repeat");
      continue;
    }
    // The template registered first is kept; the later one is dropped and the error names the
    // other file.
    if (auto it = templates_.find(name); it != templates_.end()) {
      errors_.add(f.name, name, "name",
                  "duplicate template \"" + name + "\" (also in " + it->second->file + ")");
      continue;
    }
    auto def = std::make_unique<TemplateDef>();
    def->name = name;
    def->file = f.name;
    def->source = std::move(node);
    def->inputs = std::move(inputs);
    def->properties = std::move(properties);
    // The raw pointer stays valid because the map owns the definition through a unique_ptr. This
    // list keeps loading order for compiling, installing and validating.
    templateOrder_.push_back(def.get());
    templates_.emplace(name, std::move(def));
  }
}

// Registers scene names without expanding the objects, which compileScene does per scene. Either a
// single "scene" or a "scenes" table, or both, may be given; they share the file's "objects".
void Library::addSceneFile(File& f) {
  ExpandContext ctx{errors_, f.name};
  for (auto it = f.doc.begin(); it != f.doc.end(); ++it)
    if (it.key() != "scene" && it.key() != "scenes" && it.key() != "vars" &&
        it.key() != "objects" && it.key() != "lists")
      errors_.add(f.name, "", it.key(), "unknown key of a scene file");
  if (f.doc.contains("lists") && !f.doc.contains("scenes"))
    errors_.add(f.name, "", "lists", "only a scene table gives lists");
  auto objects = f.doc.find("objects");
  if (objects == f.doc.end() || !objects->is_array())
    errors_.add(f.name, "", "objects", "a scene file needs an \"objects\" list");
  // Returns the registered name, or an empty string when refused, so that the list of names built
  // below stays in step with the rows.
  auto addScene = [&](const Json& name, Binding vars, size_t row,
                      const Json* checks) -> std::string {
    if (!name.is_string() || name.get<std::string>().empty()) {
      errors_.add(f.name, "", "scene", "expected a scene name, got " + describe(name));
      return "";
    }
    std::string n = name.get<std::string>();
    if (auto it = scenes_.find(n); it != scenes_.end()) {
      errors_.add(f.name, "", "scene",
                  "duplicate scene \"" + n + "\" (also in " + it->second.file->name + ")");
      return "";
    }
    // Added last, so that when compileScene sets the variables in order, the scene's name replaces
    // a column also called SCENE. `vars` is a copy, so the caller's rows do not gain it.
    vars.emplace_back("SCENE", n);
    scenes_.emplace(n, SceneEntry{&f, std::move(vars), row, checks});
    return n;
  };
  // Row 0 and null checks mark a scene that does not come from a table; compileScene then skips
  // the row check.
  if (auto s = f.doc.find("scene"); s != f.doc.end()) addScene(*s, {}, 0, nullptr);
  if (auto s = f.doc.find("scenes"); s != f.doc.end()) {
    // A table of scenes: one scene per row, named by the "name" pattern.
    auto pattern = s->is_object() ? s->find("name") : s->end();
    if (!s->is_object() || pattern == s->end()) {
      errors_.add(f.name, "", "scenes", "expected an object with \"name\" and the rows");
      return;
    }
    // "check": column -> kind (or rule) of the table's values, checked per row.
    const Json* checks = nullptr;
    // A copy, because "check" is removed from it before readIteration sees the table. The document
    // keeps the original.
    Json iteration = *s;
    if (auto c = iteration.find("check"); c != iteration.end()) {
      std::set<std::string> columns;
      if (auto cols = s->find("columns"); cols != s->end() && cols->is_array())
        for (const Json& col : *cols)
          if (col.is_string()) columns.insert(col.get<std::string>());
      if (!c->is_object()) {
        errors_.add(f.name, "", "scenes.check",
                    "expected an object of column -> kind, got " + describe(*c));
      } else {
        // One bad entry turns off the checks for the whole table, but the loop goes on so that
        // each bad entry is reported.
        bool ok = true;
        for (auto k = c->begin(); k != c->end(); ++k) {
          const std::string where = "scenes.check." + k.key();
          if (!columns.count(k.key())) {
            errors_.add(f.name, "", where, "no column \"" + k.key() + "\" in the table");
            ok = false;
          } else if (!goodColumnCheck(k.value())) {
            errors_.add(f.name, "", where,
                        "expected number, whole, bool, text, color, {\"rule\": \"${...}\", "
                        "\"says\": \"...\"} or a list of them, got " +
                            describe(k.value()));
            ok = false;
          }
        }
        // Points into the file's document, not into `iteration`, whose "check" is erased just
        // below; scene entries hold this pointer after the function returns.
        if (ok) checks = &(*s)["check"];
      }
      iteration.erase("check");
    }
    std::vector<Binding> rows;
    // Empty on purpose: the file's "vars" are not visible to the table, since they are read later
    // in a scope inside the row's and may depend on its columns.
    Scope top;
    if (!readIteration(iteration, top, ctx, "", rows)) return;
    std::vector<std::string> names;
    for (size_t r = 0; r < rows.size(); ++r) {
      Scope scope;
      for (const auto& [k, v] : rows[r]) scope.set(k, v);
      // With the pattern "LEVEL_${N}", a row where N is 3 registers "LEVEL_3". Rows are numbered
      // from 1 for messages.
      names.push_back(
          addScene(expandValue(*pattern, scope, ctx, "", "scenes.name"), rows[r], r + 1, checks));
    }
    // Runs after the loop because it needs the final name of each row's scene, empty for refused
    // ones.
    if (auto l = f.doc.find("lists"); l != f.doc.end())
      readRowLists(f.name, *l, *s, rows, names, rowLists_, errors_);
  }
}

// With no art catalogue loaded, any name is accepted. After loadDirectory the catalogue is set
// even if the art folder is missing, and unknown names are then refused.
bool Library::hasArt(const std::string& name) const {
  return !art_ || art_->count(name) != 0;
}

bool Library::hasTemplate(const std::string& name) const {
  return templates_.count(name) != 0;
}
bool Library::hasScene(const std::string& name) const {
  return scenes_.count(name) != 0;
}

std::vector<std::string> Library::templateNames() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : templates_) out.push_back(k);
  return out;
}

std::vector<std::string> Library::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : scenes_) out.push_back(k);
  return out;
}

// Moves a template to Ready or Failed. Compiling is set first so that a cycle is caught: if A
// holds B and B holds A, the request for A made while B compiles finds that state and gets an
// error instead of recursing.
void Library::compile(TemplateDef& def) {
  def.state = TemplateDef::State::Compiling;
  // Success is judged by growth, since `errors_` already holds errors from other files. Errors of
  // a template compiled on demand inside this one count too, so both fail.
  size_t before = errors_.count();
  def.plan = Plan{};
  def.plan.file = def.file;
  // The source is lent to the compile as a list of one (nothing reads it meanwhile: a copy of
  // itself inside is refused by its state) and taken back.
  Json roots = Json::array();
  roots.push_back(std::move(def.source));
  compilePlan(roots, def.plan, *this, errors_);
  def.source = std::move(roots.front());
  // The inputs are checked only against a plan that compiled without new errors.
  if (errors_.count() == before) checkTemplateInputs(def, *this, errors_);
  // Exactly one root is required: installTemplate takes the first root without looking whether
  // there is one.
  bool ok = errors_.count() == before && def.plan.roots.size() == 1;
  def.state = ok ? TemplateDef::State::Ready : TemplateDef::State::Failed;
}

// Models are resolved and row lists applied before any template here is compiled. Finished work is
// skipped, so it can be called again, as validateAll does after loading.
void Library::compileTemplates() {
  if (!meshesResolved_) {
    meshes_.resolve(errors_);
    meshesResolved_ = true;
  }
  for (RowList& list : rowLists_)
    if (!list.applied) {
      // A list whose template does not exist is still passed on, with null, since the template may
      // be missing only now that loading is over.
      auto it = templates_.find(list.templateName);
      applyRowList(list, it == templates_.end() ? nullptr : it->second.get(), errors_);
    }
  for (TemplateDef* def : templateOrder_)
    if (def->state == TemplateDef::State::Pending) compile(*def);
}

// Compiles on demand, so templates may refer to each other in any loading order. Null comes with a
// message that tells a missing template, a cycle and a failed template apart.
const TemplateDef* Library::compiledTemplate(const std::string& name, std::string& error) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    error = "missing template \"" + name + "\"";
    return nullptr;
  }
  TemplateDef& def = *it->second;
  // The state is read again by the switch, because compile() changes it.
  if (def.state == TemplateDef::State::Pending) compile(def);
  switch (def.state) {
    case TemplateDef::State::Ready:
      return &def;
    case TemplateDef::State::Compiling:
      error = "template \"" + name + "\" contains a copy of itself";
      return nullptr;
    default:
      error = "template \"" + name + "\" has errors (see " + def.file + ")";
      return nullptr;
  }
}

const Json* Library::templateProperty(const std::string& name, const std::string& key,
                                      bool& templateFound) const {
  auto it = templates_.find(name);
  templateFound = it != templates_.end();
  if (!templateFound) return nullptr;
  // Noted even when the template lacks the key; validateAll later uses these notes to find
  // properties that nothing reads. The pointer returned below leads into the template's own data.
  propertiesRead_.insert({name, key});
  auto p = it->second->properties.find(key);
  return p == it->second->properties.end() ? nullptr : &*p;
}

// Keeps one component per type for later calls. An unknown type is cached as null, so the registry
// is not asked again.
Component* Library::sample(const std::string& type) {
  if (auto it = samples_.find(type); it != samples_.end()) return it->second;
  if (!sampleWorld_) sampleWorld_ = std::make_unique<World>();
  std::unique_ptr<Component> c = ComponentRegistry::create(type);
  Component* raw = nullptr;
  if (c) {
    // Samples sit on a template description, which never runs.
    GameObject* holder = sampleWorld_->createTemplate(type)->root();
    raw = holder->addComponent(std::move(c));
  }
  samples_.emplace(type, raw);
  return raw;
}

// Expands and compiles one scene into `plan`. Success means that this call added no error to
// `diag`, which may already hold others. When the name is unknown or the row is refused, `plan` is
// left untouched.
bool Library::compileScene(const std::string& name, Plan& plan, Diagnostics& diag) {
  auto it = scenes_.find(name);
  if (it == scenes_.end()) {
    diag.add("", "", "", "no scene \"" + name + "\" in the content catalogue");
    return false;
  }
  const File& f = *it->second.file;
  size_t before = diag.count();
  // Rows of a scene table show the scene's name in messages.
  bool table = f.doc.contains("scenes");
  // For a table the name looks like "scenes/levels.json [LEVEL_3]", as one file stands for many
  // scenes.
  ExpandContext ctx{diag, table ? f.name + " [" + name + "]" : f.name};
  Scope rowScope;
  // Set on the outer scope, so expressions in the file's variables and objects reach the catalogue
  // as well.
  rowScope.setCatalogue(this);
  for (const auto& [k, v] : it->second.vars) rowScope.set(k, v);
  // A row with a bad value is refused whole: what its objects would make of the value says
  // less than the check.
  if (const SceneEntry& e = it->second; e.checks)
    checkTableRow(*e.checks, f.name + " [" + name + "]", e.row, rowScope, diag);
  if (diag.count() != before) return false;
  // The file's variables live in an inner scope: they can use the row's values and hide them,
  // without changing the row scope.
  Scope scope(&rowScope);
  readVars(f.doc, scope, ctx);
  Json objects = Json::array();
  if (auto o = f.doc.find("objects"); o != f.doc.end() && o->is_array())
    expandObjectList(*o, scope, ctx, "", objects);
  plan = Plan{};
  plan.file = ctx.file;
  compilePlan(objects, plan, *this, diag);
  // The scene checks run only on a plan that compiled without errors.
  if (diag.count() == before) runSceneChecks(plan, diag);
  return diag.count() == before;
}

// Fills one template that already exists empty in the world, after those it copies. Marking it in
// `done` before any work keeps it from being built twice when several templates copy it.
void Library::installTemplate(World& world, TemplateDef& def, std::set<const TemplateDef*>& done) {
  if (!done.insert(&def).second) return;
  Template* t = world.findTemplate(def.name);
  if (!t) return;
  // Copies inside this template need their own templates built first.
  std::vector<const Shape*> stack{def.plan.roots.front().get()};
  while (!stack.empty()) {
    const Shape* s = stack.back();
    stack.pop_back();
    if (s->kind == Shape::Kind::Instance)
      installTemplate(world, const_cast<TemplateDef&>(*s->source), done);
    for (const auto& c : s->children)
      if (c->kind != Shape::Kind::Copied) stack.push_back(c.get());
  }
  // Build messages go to the world's log and not to `errors_`, because they belong to this world
  // rather than to the catalogue.
  Diagnostics diag;
  buildPlan(world, def.plan, t->root(), diag);
  for (const ContentError& e : diag.errors()) world.log("content: " + e.text());
}

// Can be called repeatedly, as buildScene does for each scene: templates the world already has are
// marked done and not rebuilt. Those that did not reach Ready are left out.
void Library::installTemplates(World& world) {
  std::set<const TemplateDef*> done;
  std::vector<TemplateDef*> fresh;
  for (TemplateDef* def : templateOrder_) {
    if (def->state != TemplateDef::State::Ready) continue;
    if (world.findTemplate(def->name))
      done.insert(def);  // installed before
    else {
      world.createTemplate(def->name);
      fresh.push_back(def);
    }
  }
  // Every template exists (empty) before any is built, so template references resolve.
  for (TemplateDef* def : fresh) installTemplate(world, *def, done);
}

// Builds nothing when the scene does not compile. The result reflects the compile alone; messages
// from building reach the log and, if given, `out`.
bool Library::buildScene(World& world, const std::string& name, Diagnostics* out) {
  Plan plan;
  Diagnostics diag;
  bool ok = compileScene(name, plan, diag);
  if (ok) {
    installTemplates(world);
    buildPlan(world, plan, nullptr, diag);
  }
  for (const ContentError& e : diag.errors()) world.log("content: " + e.text());
  if (out) out->append(diag);
  return ok;
}

// Compiles the scenes for their errors and throws the plans away. The count returned includes
// whatever `out` held before the call.
size_t Library::validateAll(Diagnostics& out) {
  compileTemplates();
  out.append(errors_);
  for (const auto& [name, entry] : scenes_) {
    Plan plan;
    compileScene(name, plan, out);
  }
  // A property nothing reads is most likely misspelt where it is declared.
  for (const TemplateDef* def : templateOrder_)
    for (auto p = def->properties.begin(); p != def->properties.end(); ++p)
      if (!propertiesRead_.count({def->name, p.key()}))
        out.add(def->file, def->name, "properties." + p.key(),
                "no scene reads this property (read with property('" + def->name + "', '" +
                    p.key() + "'))");
  return out.count();
}

void install(World& world, std::shared_ptr<Library> library) {
  library->installTemplates(world);
  world.setTexts(library->textTable());
  // Each callback holds its own copy of the name and a share of the library, which therefore lives
  // as long as the world keeps the callback. The scene is compiled afresh each time it runs.
  for (const std::string& name : library->sceneNames())
    world.registerScene(name, [library, name](World& w) { library->buildScene(w, name); });
  installFieldHasher(world);
}

// Loading errors do not stop this: the library is returned even when some files were refused, and
// the errors stay inside it.
std::shared_ptr<Library> loadLibrary(const std::string& dir) {
  auto lib = std::make_shared<Library>();
  lib->loadDirectory(dir);
  return lib;
}

// Prints the errors and a summary, and returns the number of errors, so 0 means none were found; a
// path that is not a folder gives 1.
int validateContent(const std::string& dir, std::ostream& out) {
  std::error_code ec;
  // Needed because loadDirectory skips missing folders: a mistyped path would otherwise pass as an
  // empty catalogue with 0 errors.
  if (!fs::is_directory(dir, ec)) {
    out << dir << ": not a content folder\n";
    return 1;
  }
  Library lib;
  lib.loadDirectory(dir);
  Diagnostics all;
  size_t n = lib.validateAll(all);
  all.print(out);
  out << "content: " << lib.meshes().size() << " models, " << lib.templateNames().size()
      << " templates, " << lib.sceneNames().size() << " scenes, " << lib.texts()->size()
      << " texts, " << n << (n == 1 ? " error" : " errors") << '\n';
  return static_cast<int>(n);
}

}  // namespace sky::content
