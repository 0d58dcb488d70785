#include "app/setup.h"

#include <filesystem>
#include <ostream>

#include "engine/core/world.h"

namespace sky::app {

std::string contentFolder(const Options& opt) {
  if (!opt.contentDir.empty()) return opt.contentDir;
  return std::string(SKY_SOURCE_DIR) + "/content";
}

bool setupWorld(World& world, const Options& opt, std::string& error) {
  (void)world;
  (void)opt;
  (void)error;
  return true;
}

int validateContent(const Options& opt, std::ostream& out) {
  out << "content folder " << contentFolder(opt) << ": no validator yet\n";
  return 0;
}

static void dumpObject(const GameObject& o, int depth, std::ostream& out) {
  out << std::string(depth * 2, ' ') << o.name() << (o.activeSelf() ? "" : " (inactive)") << "\n";
  for (const Component* c : o.components()) out << std::string(depth * 2 + 2, ' ') << "- " << c->typeName() << "\n";
  for (const GameObject* c : o.children()) dumpObject(*c, depth + 1, out);
}

void dumpWorld(const World& world, std::ostream& out) {
  std::vector<GameObject*> roots;
  world.roots(roots);
  for (const GameObject* r : roots) dumpObject(*r, 0, out);
}

}  // namespace sky::app
