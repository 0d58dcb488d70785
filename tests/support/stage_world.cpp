/*
 * Starts a stage through the game's own option parser and start-up call, then plays it by moving
 * the pointer and ticking. Taps and swipes are built from hold and lift, which each run one frame.
 * Tests usually take an object from at, convert its position with onScreen and pass the result to
 * a gesture.
 */
#include "tests/support/stage_world.h"

#include <gtest/gtest.h>

#include "app/setup.h"
#include "engine/display/display.h"
#include "engine/platform/platform.h"

namespace e2e {

namespace {

sky::WorldConfig scratch() {
  return {};  // an empty data folder: the world makes a scratch one and removes it
}

}  // namespace

StageWorld::StageWorld(const std::string& scene, std::vector<const char*> args) : w(scratch()) {
  args.insert(args.begin(), {"skyfold", "--scene", scene.c_str()});
  sky::app::Options o;
  std::string error;
  EXPECT_TRUE(sky::app::parseOptions(static_cast<int>(args.size()), const_cast<char**>(args.data()),
                                     o, error))
      << error;
  // Set after parsing, so it replaces any content folder the arguments gave.
  o.contentDir = sky::defaultContentFolder();
  EXPECT_TRUE(sky::app::startWorld(w, o, error)) << error;
}

sky::GameObject* StageWorld::at(std::string_view path) const {
  // The first name may be any object of the scene (roots first), the rest a path below it.
  const std::string_view first = path.substr(0, path.find('/'));
  // For "MISSION_CLEAR/UI/PANEL" the first name has 13 characters, so findChild gets the text from
  // 14 on, "UI/PANEL".
  auto below = [&](sky::GameObject* o) {
    return first.size() == path.size() ? o : o->findChild(path.substr(first.size() + 1));
  };
  std::vector<sky::GameObject*> roots;
  w.roots(roots);
  for (sky::GameObject* r : roots)
    if (r->name() == first) return below(r);
  for (sky::GameObject* o : w.objects())
    if (o && o->name() == first) return below(o);
  return nullptr;
}

sky::Vec2 StageWorld::onScreen(sky::Vec3 p) const {
  const sky::Vec3 s = w.mainCamera()->worldToScreen(p);
  return {s.x, s.y};
}

void StageWorld::hold(sky::Vec2 p) {
  w.input().setPointer(true, p);
  w.tick();
}

void StageWorld::lift(sky::Vec2 p) {
  w.input().setPointer(false, p);
  w.tick();
}

void StageWorld::tap(sky::Vec2 p) {
  hold(p);
  lift(p);
}

void StageWorld::swipe(sky::Vec2 from, sky::Vec2 to, int frames) {
  // Both ends are held: 4 frames give five holds at 0, 1/4, 1/2, 3/4 and 1, then the lift.
  // `frames` is a divisor and must be at least 1.
  for (int i = 0; i <= frames; ++i) hold(from + (to - from) * (static_cast<float>(i) / frames));
  lift(to);
}

}  // namespace e2e
