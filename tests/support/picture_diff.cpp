/*
 * Counts the pixels that visibly differ between two pictures inside a box given in
 * reference-screen units. changedAround derives that box from an object's projected position and
 * hands it to changedIn.
 */
#include "tests/support/picture_diff.h"

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/display/display.h"

namespace pictures {

int changedIn(const sky::World& w, sky::Vec2 min, sky::Vec2 max, const Picture& a, const Picture& b,
              int width, int height) {
  // One factor serves both axes, so the picture needs the reference screen's proportions.
  const float k = static_cast<float>(width) / w.screenSize().x;
  int n = 0;
  for (int y = static_cast<int>(min.y * k); y < static_cast<int>(max.y * k); ++y)
    for (int x = static_cast<int>(min.x * k); x < static_cast<int>(max.x * k); ++x) {
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      // Flips the row: y counts from the bottom, so y 0 reads row height - 1.
      const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[i + c] - b[i + c]) > 24) {
          // A pixel counts once, however many channels differ; alpha is ignored.
          ++n;
          break;
        }
    }
  return n;
}

int changedAround(sky::World& w, sky::GameObject* o, sky::Vec2 half, const Picture& a,
                  const Picture& b, int width, int height) {
  const sky::Vec3 s = w.mainCamera()->worldToScreen(o->position());
  const sky::Vec2 at{s.x, s.y};
  return changedIn(w, at - half, at + half, a, b, width, height);
}

}  // namespace pictures
