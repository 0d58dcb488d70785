/*
 * Builds a world from the content library, lets the caller adjust the profile and the stage
 * context, then loads the lobby and plays it through the pointer. The library is a single shared
 * object, so later fixtures reuse what the first call loaded. Gestures find their target with
 * screenPoint and tick the world after each pointer change, so that press, movement and release
 * arrive as separate frames.
 */
#include "tests/support/stage_map_fixture.h"

#include <cstdlib>

#include "engine/display/display.h"
#include "game/run/stage_session.h"

namespace maptest {

std::string contentDir() {
  if (const char* dir = std::getenv("SKY_SOURCE_DIR")) return std::string(dir) + "/content";
  return std::string(SKY_SOURCE_DIR) + "/content";
}

std::shared_ptr<sky::content::Library> library() {
  static std::shared_ptr<sky::content::Library> lib = sky::content::loadLibrary(contentDir());
  return lib;
}

MapLobby::MapLobby(const ProfileSetUp& setUp, const TableSetUp& tables,
                   std::shared_ptr<sky::content::Library> content, bool developer) {
  world_ = std::make_unique<sky::World>();
  world_->platform().log().setEcho(false);
  world_->input().setDeveloperMode(developer);
  sky::content::install(*world_, content);
  bootPersistentObjects(*world_, false);
  // Both hooks run before the scene loads, so the lobby's objects start over the prepared data.
  if (setUp) setUp(profile());
  if (tables) tables(lv());
  world_->loadSceneNow("LOBBY");
  world_->run(2);
}

sky::GameObject* MapLobby::at(const std::string& path) const {
  // For "LOBBY_UI/STAGE_MAP/TOP" the root is "LOBBY_UI" and findChild gets "STAGE_MAP/TOP".
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  std::vector<sky::GameObject*> roots;
  world_->roots(roots);
  for (sky::GameObject* r : roots)
    if (r->name() == rootName)
      return slash == std::string::npos ? r : r->findChild(path.substr(slash + 1));
  return nullptr;
}

bool MapLobby::shown(const std::string& path) const {
  const sky::GameObject* o = at(path);
  return o && o->activeInHierarchy();
}

bool MapLobby::screenPoint(const std::string& name, sky::Vec2& out) const {
  sky::GameObject* o = world_->find(name);
  sky::Camera* cam = world_->mainCamera();
  if (!o || !cam) return false;
  const sky::Vec3 s = cam->worldToScreen(o->position());
  const sky::Vec2 size = world_->screenSize();
  // A point behind the camera can still project inside the screen rectangle, so depth is tested as
  // well.
  if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y) return false;
  out = {s.x, s.y};
  return true;
}

bool MapLobby::touch(const std::string& name) {
  sky::Vec2 p;
  if (!screenPoint(name, p)) return false;
  world_->input().setPointer(true, p);
  world_->tick();
  world_->input().setPointer(false, p);
  world_->tick();
  return true;
}

bool MapLobby::swipeFrom(const std::string& name, sky::Vec2 by) {
  sky::Vec2 p;
  if (!screenPoint(name, p)) return false;
  world_->input().setPointer(true, p);
  world_->tick();
  // A third of a second, as a thumb swipes.
  constexpr int kTicks = 30;
  for (int i = 1; i <= kTicks; ++i) {
    // With `by` = (60, 0), step 15 holds the finger 30 pixels along; step 30 is already the
    // release point, so lifting adds no movement.
    world_->input().setPointer(true, p + by * (static_cast<float>(i) / kTicks));
    world_->tick();
  }
  world_->input().setPointer(false, p + by);
  world_->tick();
  return true;
}

void MapLobby::openMap() {
  touch("NEXT");
  run(0.6f);
}

std::string MapLobby::shownText(const std::string& path) const {
  const sky::GameObject* o = at(path);
  const sky::TextMesh* t = o ? o->get<sky::TextMesh>() : nullptr;
  return t ? t->shownText() : std::string();
}

}  // namespace maptest
