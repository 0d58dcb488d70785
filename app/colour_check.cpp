/*
 * Draws one moment of the world under four combinations of the shot options, alters each picture
 * for each vision and turns the contrast measured around the shots into rows. Shot positions are
 * worked out once from the main camera and serve all the pictures. The world's render settings are
 * changed on the way and put back before the rows are returned. Without the front end the list of
 * rows is empty.
 */
#include "app/colour_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/display/display.h"

#ifdef SKY_HAVE_FRONTEND
#include "frontend/colour_vision.h"
#include "frontend/frontend.h"
#endif

namespace sky::app {

namespace {

// Every enemy shot wears this model (docs/art.md).
constexpr const char* kEnemyShotModel = "ENEMY_SHOT";
// The model's body radius in its own units (a unit sphere).
constexpr float kShotBodyRadius = 0.5f;

struct ShotOnScreen {
  float x = 0, y = 0, radius = 0;  // picture pixels, rows from the top
};

// Turns each active, enabled enemy shot in front of the main camera into a circle in picture
// pixels; no camera gives an empty list. Shots beyond the picture's edges are not dropped here.
[[maybe_unused]] std::vector<ShotOnScreen> shotsOnScreen(World& world, int width, int height) {
  std::vector<ShotOnScreen> out;
  Camera* cam = world.mainCamera();
  if (!cam) return out;
  const Vec2 screen = world.screenSize();
  const float sx = static_cast<float>(width) / screen.x, sy = static_cast<float>(height) / screen.y;
  for (GameObject* o : world.objects()) {
    if (!o || !o->activeInHierarchy()) continue;
    auto* m = o->get<MeshRenderer>();
    if (!m || !m->enabled() || m->mesh != kEnemyShotModel) continue;
    const Vec3 p = o->position();
    const Vec3 a = cam->worldToScreen(p);
    if (a.z <= 0) continue;
    // The radius is the distance to a second projected point, moved along world x by the scaled
    // body radius: at scale 2 that is 0.5 * 2 = 1 unit.
    const Vec3 b = cam->worldToScreen(p + Vec3(kShotBodyRadius * o->lossyScale().x, 0, 0));
    // Rows count down from the top, so y is flipped: in a 600-row picture a scaled y of 0 lands on
    // row 599.
    out.push_back({a.x * sx, static_cast<float>(height) - 1 - a.y * sy, std::fabs(b.x - a.x) * sx});
  }
  return out;
}

}  // namespace

std::vector<ColourCheckRow> colourCheck([[maybe_unused]] World& world, [[maybe_unused]] int width,
                                        [[maybe_unused]] int height) {
  std::vector<ColourCheckRow> rows;
#ifdef SKY_HAVE_FRONTEND
  const std::vector<ShotOnScreen> shots = shotsOnScreen(world, width, height);
  RenderSettings& r = world.render();
  const RenderSettings kept = r;
  struct OptionSet {
    const char* name;
    bool safe, outline;
  };
  for (const OptionSet& set :
       {OptionSet{"plain", false, false}, OptionSet{"safe colours", true, false},
        OptionSet{"outline", false, true}, OptionSet{"both", true, true}}) {
    r.safeShotColours = set.safe;
    r.shotOutline = set.outline;
    std::vector<uint8_t> picture;
    if (!frontend::renderOffscreen(world, width, height, picture)) break;
    for (gfx::Vision v : gfx::kAllVisions) {
      // The simulation works in place, so each vision needs its own copy of the drawn picture.
      std::vector<uint8_t> seen = picture;
      gfx::simulateVision(seen, v);
      std::vector<float> ratios;
      for (const ShotOnScreen& s : shots) {
        const gfx::ShotContrast c = gfx::measureShot(seen, width, height, s.x, s.y, s.radius);
        if (c.valid) ratios.push_back(c.ratio);
      }
      ColourCheckRow row;
      row.options = set.name;
      row.vision = gfx::visionName(v);
      row.shots = static_cast<int>(ratios.size());
      // With no valid measurement the figures stay 0, and a shot count of 0 marks such a row.
      if (!ratios.empty()) {
        std::sort(ratios.begin(), ratios.end());
        row.median = ratios[ratios.size() / 2];
        // With 25 ratios this is index 2, the third lowest; with fewer than 10 it is the lowest.
        row.low = ratios[ratios.size() / 10];
        row.share3 = static_cast<float>(std::count_if(ratios.begin(), ratios.end(),
                                                      [](float x) { return x >= 3.f; })) /
                     static_cast<float>(ratios.size());
      }
      rows.push_back(row);
    }
  }
  // Reached after a failed drawing too, since the loop breaks rather than returns.
  r = kept;
#endif
  return rows;
}

void writeColourCheck(std::ostream& out, const std::string& label,
                      const std::vector<ColourCheckRow>& rows, bool header) {
  if (header) out << "moment,options,vision,shots,median_ratio,p10_ratio,share_3to1\n";
  char line[256];
  for (const ColourCheckRow& r : rows) {
    std::snprintf(line, sizeof line, "%s,%s,%s,%d,%.2f,%.2f,%.2f\n", label.c_str(),
                  r.options.c_str(), r.vision.c_str(), r.shots, r.median, r.low, r.share3);
    out << line;
  }
}

}  // namespace sky::app
