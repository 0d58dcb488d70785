// The replay viewer's bar over the bottom of the screen: restart, slower, pause or play, faster,
// the speed, the time and a seek track that jumps to any moment.
#pragma once

#include <cstdint>

#include "engine/core/math.h"

namespace sky::gfx {

struct Frame;
class FontAtlas;

/// What the bar shows.
struct ViewerBarState {
  int64_t frame = 0, length = 1;
  bool paused = false;
  double speed = 1;
  /// While the seek track is dragged: where it would jump to (0 .. 1); negative: not dragged.
  float dragging = -1;
};

/// What a point of the screen is on the bar.
struct ViewerBarHit {
  enum class Part { None, Restart, Slower, PlayPause, Faster, Track };
  Part part = Part::None;
  /// On the track: the moment under the point, 0 (start) .. 1 (end).
  float at = 0;
};

/// Height of the bar in reference pixels from the bottom of the screen.
inline constexpr float kViewerBarHeight = 150.f;

/// The part of the bar under `p` (reference pixels, origin bottom-left) on a `screen`-sized screen.
ViewerBarHit viewerBarHit(Vec2 p, Vec2 screen);

/// Adds the bar's quads and texts to a built frame, over everything else.
void addViewerBar(const ViewerBarState& state, Frame& frame, FontAtlas& font);

}  // namespace sky::gfx
