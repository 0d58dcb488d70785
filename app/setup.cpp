#include "app/setup.h"

#include <memory>
#include <ostream>
#include <sstream>

#include "engine/content/dump.h"
#include "engine/content/library.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/frontend.h"
#include "frontend/mesh_kit.h"
#endif

namespace sky::app {

std::string contentFolder(const Options& opt) {
  return opt.contentDir.empty() ? defaultContentFolder() : opt.contentDir;
}

bool setupWorld(World& world, const Options& opt, std::string& error) {
  // The catalogue is read once per process and shared by every world (simulator runs).
  static std::shared_ptr<content::Library> library;
  static std::string libraryDir;
  std::string dir = contentFolder(opt);
  static content::Diagnostics problems;
  if (!library || libraryDir != dir) {
    library = content::loadLibrary(dir);
    libraryDir = dir;
    // Every scene is checked once up front, so that a broken stage is reported before play.
    problems.clear();
    library->validateAll(problems);
#ifdef SKY_HAVE_FRONTEND
    gfx::registerModels(library->meshes());
#endif
  }
  if (!problems.empty()) {
    std::ostringstream ss;
    ss << "invalid content in " << dir << " (" << problems.count() << " errors):\n";
    problems.print(ss);
    error = ss.str();
    return false;
  }
  content::install(world, library);
#ifdef SKY_HAVE_FRONTEND
  frontend::registerFrontendTestScene(world);
#endif
  return true;
}

int validateContent(const Options& opt, std::ostream& out) {
  int errors = content::validateContent(contentFolder(opt), out);
  return errors == 0 ? 0 : 1;
}

void dumpWorld(const World& world, std::ostream& out) {
  content::dumpWorld(world, out);
}

}  // namespace sky::app
