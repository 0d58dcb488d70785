#include "tests/support/picture_diff.h"

#include <cstdlib>

#include "engine/core/world.h"
#include "engine/display/display.h"

namespace pictures {

int changedAround(sky::World& w, sky::GameObject* o, sky::Vec2 half, const Picture& a,
                  const Picture& b, int width, int height) {
  const sky::Vec3 s = w.mainCamera()->worldToScreen(o->position());
  const float k = static_cast<float>(width) / w.screenSize().x;
  int n = 0;
  for (int y = static_cast<int>((s.y - half.y) * k); y < static_cast<int>((s.y + half.y) * k); ++y)
    for (int x = static_cast<int>((s.x - half.x) * k); x < static_cast<int>((s.x + half.x) * k);
         ++x) {
      if (x < 0 || y < 0 || x >= width || y >= height) continue;
      const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[i + c] - b[i + c]) > 24) {
          ++n;
          break;
        }
    }
  return n;
}

}  // namespace pictures
