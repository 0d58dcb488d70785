// Fuzz target: the content loader. The input is one content file (scene or template file) added
// to a small catalogue; loading and checking it, and building every scene that checks cleanly,
// must not crash, and every error must name its file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/content/components.h"
#include "engine/content/library.h"
#include "engine/core/world.h"
#include "tests/fuzz/catalogue.h"

namespace {

// Scenes of up to this many objects are built and run a frame; all are loaded and checked.
constexpr size_t kMaxBuiltObjects = 2000;

// One data folder for every world of the run, so that no world makes a scratch folder.
const std::string& dataFolder() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / "skyfold-fuzz-data").string();
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  sky::registerEngineComponents();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  sky::content::Library lib;
  lib.addFile("templates/catalogue.json", skytest::kSmallCatalogue);
  lib.addFile("scenes/fuzz.json", text);
  lib.compileTemplates();
  sky::content::Diagnostics diag;
  lib.validateAll(diag);
  for (const sky::content::ContentError& e : diag.errors())
    if (e.file.empty() || e.message.empty()) std::abort();
  sky::WorldConfig cfg;
  cfg.dataDir = dataFolder();
  for (const std::string& scene : lib.sceneNames()) {
    // Building is the same for every size; a large scene would only slow the search down.
    sky::content::Plan plan;
    sky::content::Diagnostics sceneDiag;
    if (!lib.compileScene(scene, plan, sceneDiag) ||
        sky::content::planObjectCount(plan) > kMaxBuiltObjects)
      continue;
    sky::World world(cfg);
    world.platform().log().setEcho(false);
    lib.buildScene(world, scene);
    world.tick();
  }
  return 0;
}
