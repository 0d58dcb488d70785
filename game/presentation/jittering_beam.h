// UV_MOVE_00: a jittering beam. A line from its own object to `target` whose inner points shake
// each tick and whose texture steps through the tiles of a columns × rows sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/display/display.h"

/// Jittering beam line with an animated texture sheet.
class JitteringBeam : public sky::Component {
  SKY_COMPONENT(JitteringBeam, "UV_MOVE_00")
 public:
  /// The routines of this class, by the names they run under.
  static std::span<const sky::NamedRoutine<JitteringBeam>> routines();
  sky::TransformRef target;               ///< Far end of the beam.
  std::string mat;                        ///< Texture of the sheet, given to the line.
  int32_t columns = 2;                    ///< Sheet columns.
  int32_t rows = 8;                       ///< Sheet rows.
  float framesPerSecond = 10;             ///< Ticks per second.
  bool randomize = false;                 ///< Show a random tile each tick (else in turn).
  int32_t points = 5;                     ///< Points of the line, ends included.
  float pointsDisplacement = 0.1f;        ///< Jitter size.
  float lineScale = 1;                    ///< Not read.
  bool distanceBasedDisplacement = true;  ///< Jitter grows with the beam's length.
  bool zDisplacement = false;             ///< Jitter depth too.
  int32_t max = 0;                        ///< Tiles of the sheet.
  int32_t index_ = 0;                     ///< Current tile.
  bool run = false;                       ///< The tick routine goes on.
  sky::Ref<sky::LineRenderer> rend;       ///< The line (added to its own object when not set).
  std::vector<sky::Vec2> offsets;         ///< Texture offset of each tile.
  float tileWidth = 0;                    ///< 1 / columns (not applied).
  float tileHeight = 0;                   ///< 1 / rows (not applied).

  void fields(sky::FieldVisitor& v) override;
  void onEnable() override;
  void onDisable() override;
  void start() override;

  /// Line, texture, tile offsets, run, and the "Foreground" layer.
  void setUp();
  /// Each tick: next tile, jittered inner points, texture offset, layer "New Layer 2" / 500.
  sky::Routine updateTiling();

 private:
  void jitter(sky::LineRenderer& line);
  bool started_ = false;
};

/// Drawing order of the beam within "New Layer 2".
inline constexpr int32_t kBeamOrder = 500;
