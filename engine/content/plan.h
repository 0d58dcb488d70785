// A checked, ready-to-build description of an object tree from a scene or template file.
// Compiling checks everything (components, fields, references, templates); building cannot fail.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/content/diagnostics.h"
#include "engine/content/json.h"
#include "engine/core/math.h"

namespace sky {
class TextTable;
class World;
class GameObject;
class Component;
}  // namespace sky

namespace sky::content {

struct TemplateDef;

/// Field values that a file sets on one component of an object.
struct ComponentSet {
  std::string type;
  /// Which existing component of this class it changes (template copies), or -1 to add one.
  int slot = -1;
  Json values;
  /// "TYPE" or "TYPE[k]" in messages.
  std::string label;
};

/// One object of the tree as the file knows it, with what the file sets on it.
struct Shape {
  enum class Kind {
    Plain,     // created by this file
    Instance,  // root of a template copy
    Copied     // inside a template copy (made by the copy)
  };
  std::string name;
  Kind kind = Kind::Plain;
  Shape* parent = nullptr;
  std::vector<std::unique_ptr<Shape>> children;
  /// The first `copiedChildren` children come with the template copy.
  size_t copiedChildren = 0;
  const TemplateDef* source = nullptr;  // Instance: the template
  /// Component classes the object will carry, in order (for component references).
  std::vector<std::string> types;

  /// The tag the file gives (for a template copy: the template's, unless overridden).
  std::optional<std::string> tag;
  std::optional<int32_t> layer;
  std::optional<bool> active;
  std::optional<Vec3> position;
  std::optional<Quat> rotation;
  std::optional<Vec3> scale;
  std::vector<ComponentSet> components;
  /// Object path for messages.
  std::string path;

  /// The object made for this shape by the current build.
  GameObject* built = nullptr;
};

/// A compiled tree: the roots of a scene or the one root of a template, and the ids of the file.
struct Plan {
  std::string file;
  std::vector<std::unique_ptr<Shape>> roots;
  std::unordered_map<std::string, Shape*> ids;
  /// Objects the plan builds and the depth of its deepest object, template copies included.
  size_t objects = 0;
  int depth = 0;
};

/// A template of the catalogue.
struct TemplateDef {
  enum class State { Pending, Compiling, Ready, Failed };
  std::string name;
  std::string file;
  Json source;  // the expanded object node
  /// What a copy may set through "with": input name -> object path ("." the root) -> component
  /// class -> field name or list of field names.
  Json inputs = Json::object();
  /// Values the files that copy the template read with property() (name -> value).
  Json properties = Json::object();
  State state = State::Pending;
  Plan plan;
};

/// What compiling needs from the content library.
class CompileEnv {
 public:
  virtual ~CompileEnv() = default;
  /// The compiled template, compiling it on first use; nullptr with a message when missing,
  /// broken or part of a cycle.
  virtual const TemplateDef* compiledTemplate(const std::string& name, std::string& error) = 0;
  virtual bool hasTemplate(const std::string& name) const = 0;
  /// Whether a MeshRenderer may name this mesh (a kit shape or a model of the catalogue).
  virtual bool hasMesh(const std::string& name) const = 0;
  /// A component of that class attached to a never-running object, for class checks of
  /// component references.
  virtual Component* sample(const std::string& type) = 0;
  /// Names of the sound clips (AudioSource::clip must name one), or nullptr when the content has
  /// no clip catalogue and clip names are not checked.
  virtual const std::set<std::string, std::less<>>* clipNames() const { return nullptr; }
  /// The text table that text keys must name, or nullptr when keys are not checked.
  virtual const TextTable* texts() const { return nullptr; }
  /// Whether the content has the art `name` (content/art/NAME.svg); true when art names are not
  /// checked (a library not read from a folder).
  virtual bool hasArt(const std::string& name) const {
    (void)name;
    return true;
  }
};

/// A rule of the game's data checked on every cleanly compiled scene (registered by the game's
/// behaviours, which know what their scenes must hold); problems go to `diag`.
using SceneCheck = void (*)(const Plan& plan, Diagnostics& diag);
/// Registers a scene rule (a library's registration list calls it); registering one again
/// changes nothing.
void addSceneCheck(SceneCheck check);
/// Runs every registered scene rule on `plan`.
void runSceneChecks(const Plan& plan, Diagnostics& diag);

/// Compiles expanded object nodes into `plan`; every problem goes to `diag`. A plan deeper than
/// kMaxObjectDepth or larger than kMaxPlanObjects is an error.
void compilePlan(const Json& objects, Plan& plan, CompileEnv& env, Diagnostics& diag);

/// Checks a compiled template's input declarations: every input an object of path -> class ->
/// field (or list of fields), each path an object of the template ("." its root) that carries
/// the class, each field one the class lists. Problems go to `diag`.
void checkTemplateInputs(const TemplateDef& def, CompileEnv& env, Diagnostics& diag);

/// Builds the plan into the world. With `intoRoot` (a template root) the plan's single root is
/// built onto that object; otherwise the roots become scene objects. Messages of unexpected
/// problems go to `diag`.
void buildPlan(World& world, Plan& plan, GameObject* intoRoot, Diagnostics& diag);

/// Number of objects a plan builds (template copies counted in full).
size_t planObjectCount(const Plan& plan);

}  // namespace sky::content
