#include "app/setup.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <sstream>

#include "engine/content/dump.h"
#include "engine/content/library.h"
#include "engine/core/world.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/frontend.h"
#endif

namespace sky::app {

std::string contentFolder(const Options& opt) {
  if (!opt.contentDir.empty()) return opt.contentDir;
  // Next to the executable when installed (share/skyfold/content), else the source tree's.
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto installed = exe.parent_path().parent_path() / "share" / "skyfold" / "content";
    if (std::filesystem::is_directory(installed, ec)) return installed.string();
  }
  return std::string(SKY_SOURCE_DIR) + "/content";
}

bool setupWorld(World& world, const Options& opt, std::string& error) {
  // The catalogue is read once per process and shared by every world (simulator runs).
  static std::shared_ptr<content::Library> library;
  static std::string libraryDir;
  std::string dir = contentFolder(opt);
  if (!library || libraryDir != dir) {
    library = content::loadLibrary(dir);
    libraryDir = dir;
  }
  if (!library->errors().empty()) {
    std::ostringstream ss;
    ss << "invalid content in " << dir << ":\n";
    library->errors().print(ss);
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

void dumpWorld(const World& world, std::ostream& out) { content::dumpWorld(world, out); }

}  // namespace sky::app
