// The colour-vision check: how well the enemy shots on the screen stand out from what surrounds
// them, for normal vision and under simulated protanopia, deuteranopia and tritanopia, with the
// enemy shot options off and on.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sky {
class World;
}

namespace sky::app {

/// One line of figures: an option set, a vision, the shots measured and their contrast ratios.
struct ColourCheckRow {
  std::string options;  // "plain", "safe colours", "outline", "both"
  std::string vision;   // "normal", "protanopia", ...
  int shots = 0;
  float median = 0, low = 0;  // median and 10th percentile of the shots' contrast ratios
  float share3 = 0;           // share of shots at 3:1 or more (WCAG 1.4.11, graphics)
};

/// Draws the world's current moment offscreen with each option set, simulates each vision and
/// measures every enemy shot on the screen. Empty when no offscreen drawing is possible.
std::vector<ColourCheckRow> colourCheck(World& world, int width, int height);

/// Writes rows as CSV lines, each led by `label` (e.g. the theme); the header when `header`.
void writeColourCheck(std::ostream& out, const std::string& label,
                      const std::vector<ColourCheckRow>& rows, bool header);

}  // namespace sky::app
