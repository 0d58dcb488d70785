// The content library: every scene and template file of a content folder, checked and ready to
// be installed into worlds. Scene names map to files only through this catalogue.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/content/diagnostics.h"
#include "engine/content/expand.h"
#include "engine/content/meshes.h"
#include "engine/content/plan.h"
#include "engine/content/scene_table.h"

namespace sky {
class World;
}

namespace sky::content {

class Library : public CompileEnv, public CatalogueQueries {
 public:
  Library();
  ~Library() override;
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;

  /// Reads every *.json below `dir`/meshes, `dir`/templates, `dir`/scenes and `dir`/texts (in name
  /// order) and
  /// compiles the templates. File names in messages are relative to `dir`.
  void loadDirectory(const std::string& dir);
  /// Adds one file's text under the name used in messages (tests use this for fixtures). A file
  /// with "texts" is a text file of the text table.
  void addFile(const std::string& file, const std::string& text);
  /// Checks the models and compiles every template not yet compiled; call after the last addFile.
  void compileTemplates();
  /// The models of the mesh files.
  const MeshCatalogue& meshes() const { return meshes_; }

  /// Problems of the files themselves and of the templates (scene problems show when a scene is
  /// compiled, see validateAll).
  const Diagnostics& errors() const { return errors_; }

  bool hasTemplate(const std::string& name) const override;
  bool hasMesh(const std::string& name) const override { return meshes_.knows(name); }
  bool hasScene(const std::string& name) const;
  std::vector<std::string> templateNames() const;
  std::vector<std::string> sceneNames() const;

  /// Expands and checks the scene `name` into `plan`; false when anything is wrong.
  bool compileScene(const std::string& name, Plan& plan, Diagnostics& diag);
  /// Creates in the world every template that compiled cleanly and is not there yet.
  void installTemplates(World& world);
  /// Builds the scene into the world now. When any error is found nothing is built, the errors
  /// go to the world's log (and to `diag` when given) and the result is false.
  bool buildScene(World& world, const std::string& name, Diagnostics* diag = nullptr);
  /// Compiles every scene; all errors (files, templates, scenes) go to `out`. Returns their count.
  size_t validateAll(Diagnostics& out);

  // CompileEnv
  const TemplateDef* compiledTemplate(const std::string& name, std::string& error) override;
  Component* sample(const std::string& type) override;
  const std::set<std::string, std::less<>>* clipNames() const override;
  /// Declares the clip catalogue (loadDirectory takes it from sounds/ and music/ file names).
  void setClipNames(std::set<std::string, std::less<>> names);
  const TextTable* texts() const override { return texts_.get(); }
  // CatalogueQueries (for the expressions of scenes)
  bool templateExists(const std::string& name) const override { return hasTemplate(name); }
  const Json* templateProperty(const std::string& name, const std::string& key,
                               bool& templateFound) const override;
  bool hasArt(const std::string& name) const override;
  /// The text table of every text file read, shared with the worlds it is installed in.
  std::shared_ptr<const TextTable> textTable() const { return texts_; }

 private:
  struct File {
    std::string name;
    Json doc;
  };
  struct SceneEntry {
    const File* file;
    Binding vars;
    /// A row of a scene table: its place in the rows (from 1) and the table's column checks.
    size_t row = 0;
    const Json* checks = nullptr;
  };
  void addTemplateFile(File& f);
  void addSceneFile(File& f);
  void compile(TemplateDef& def);
  void installTemplate(World& world, TemplateDef& def, std::set<const TemplateDef*>& done);

  std::vector<std::unique_ptr<File>> files_;
  std::map<std::string, std::unique_ptr<TemplateDef>, std::less<>> templates_;
  std::vector<TemplateDef*> templateOrder_;  // in file order
  std::map<std::string, SceneEntry, std::less<>> scenes_;
  Diagnostics errors_;
  MeshCatalogue meshes_;
  bool meshesResolved_ = true;
  std::unique_ptr<World> sampleWorld_;
  std::map<std::string, Component*, std::less<>> samples_;
  std::optional<std::set<std::string, std::less<>>> clips_;
  std::shared_ptr<TextTable> texts_;
  std::map<std::string, std::string, std::less<>> textOrigin_;  // key -> file
  std::optional<std::set<std::string, std::less<>>> art_;       // names under art/, once read
  std::vector<RowList> rowLists_;
  /// (template, property) pairs that a scene's expressions asked for, for the check of unread
  /// properties.
  mutable std::set<std::pair<std::string, std::string>> propertiesRead_;
};

/// Makes the library's content available in the world: templates created, every scene registered
/// as a scene builder (so `world.loadScene("A_STAGE_3")` builds it), field values in the state
/// hash. The world keeps the library alive through its scene builders.
void install(World& world, std::shared_ptr<Library> library);

/// Reads a content folder into a new library; file and template errors are in `errors()`.
std::shared_ptr<Library> loadLibrary(const std::string& dir);

/// Checks every scene and template file under `dir` and writes one line per error to `out`
/// (and a summary line). Returns the number of errors.
int validateContent(const std::string& dir, std::ostream& out);

}  // namespace sky::content
