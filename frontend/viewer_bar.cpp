/*
 * Lays out the replay bar, tells which part of it a point touches, and appends its quads and text
 * to a frame. Hit testing and drawing take their rectangles from the same helpers, so a button's
 * touch area is the box that is drawn; the seek track alone answers over a taller band than its
 * line. Drawing goes through a painter that appends instances to the frame's list and groups
 * neighbours of one kind and texture into batches. Nothing is kept between calls: the caller
 * passes in the playback state each time.
 */
#include "frontend/viewer_bar.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "engine/core/time.h"
#include "frontend/font_atlas.h"
#include "frontend/frame.h"

namespace sky::gfx {

namespace {

struct Box {
  float x, y, w, h;
  bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

constexpr float kMargin = 24.f;
constexpr float kButton = 66.f;

// The track runs along the top of the bar (a taller band than it looks, for a finger).
Box trackBand(Vec2 screen) {
  return {kMargin, 96.f, screen.x - 2 * kMargin, 48.f};
}
// Spans y 114 to 126, centred in the touch band's 96 to 144, so a finger may land 18 pixels above
// or below the line.
Box trackLine(Vec2 screen) {
  return {kMargin, 114.f, screen.x - 2 * kMargin, 12.f};
}
// Buttons along the bottom row, left to right.
Box button(int i) {
  // Buttons start 76 pixels apart: button 1 covers x 100 to 166. Their tops at y 82 stay below the
  // track band's 96, so the two never compete for a point.
  return {kMargin + static_cast<float>(i) * (kButton + 10.f), 16.f, kButton, kButton};
}

// One flat quad (or a glyph, `glyph` set) in a batch of its own kind.
class Painter {
 public:
  Painter(Frame& f, FontAtlas& font) : f_(f), font_(font) {}

  void rect(Box b, Vec4 color) {
    UiInstance u;
    u.rect = {b.x, b.y, b.w, b.h};
    u.uvRect = {0, 0, 1, 1};
    u.color = color;
    u.params = {0, 1, 0, 0};
    push(u, false, ResourceTable::kWhite);
  }

  // Text centred on (cx, cy), `size` pixels high.
  void text(std::string_view s, float cx, float cy, float size, Vec4 color) {
    glyphs_.clear();
    font_.layout(s, 1, 0.f, glyphs_);
    for (const GlyphQuad& q : glyphs_) {
      UiInstance u;
      u.rect = {cx + q.min.x * size, cy + q.min.y * size, (q.max.x - q.min.x) * size,
                (q.max.y - q.min.y) * size};
      u.uvRect = {q.uvMin.x, q.uvMax.y, q.uvMax.x, q.uvMin.y};
      u.color = color;
      u.params = {0, 1, 1, size};
      push(u, true, ResourceTable::kAtlas);
    }
  }

 private:
  void push(const UiInstance& u, bool glyph, int texture) {
    // A batch is a contiguous run of instances, so the last one grows only if it has the same kind
    // and texture and ends exactly where the list ends.
    if (f_.uiBatches.empty() || f_.uiBatches.back().text != glyph ||
        f_.uiBatches.back().texture != texture ||
        f_.uiBatches.back().first + f_.uiBatches.back().count != f_.ui.size())
      f_.uiBatches.push_back({glyph, texture, static_cast<uint32_t>(f_.ui.size()), 0});
    f_.ui.push_back(u);
    ++f_.uiBatches.back().count;
  }

  Frame& f_;
  FontAtlas& font_;
  std::vector<GlyphQuad> glyphs_;
};

std::string clock(int64_t frames) {
  // Part seconds are dropped and minutes run past 59: 3700 seconds reads "61:40".
  const int s = static_cast<int>(static_cast<double>(frames) * kFrameTick);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%d:%02d", s / 60, s % 60);
  return buf;
}

}  // namespace

ViewerBarHit viewerBarHit(Vec2 p, Vec2 screen) {
  ViewerBarHit h;
  const Box band = trackBand(screen);
  if (band.contains(p)) {
    h.part = ViewerBarHit::Part::Track;
    h.at = std::clamp((p.x - band.x) / band.w, 0.f, 1.f);
    return h;
  }
  // Must keep the order of the labels in addViewerBar, since both are indexed by button number.
  const ViewerBarHit::Part parts[] = {ViewerBarHit::Part::Restart, ViewerBarHit::Part::Slower,
                                      ViewerBarHit::Part::PlayPause, ViewerBarHit::Part::Faster};
  for (int i = 0; i < 4; ++i)
    if (button(i).contains(p)) h.part = parts[i];
  return h;
}

void addViewerBar(const ViewerBarState& st, Frame& frame, FontAtlas& font) {
  const Vec2 screen = frame.screen;
  Painter paint(frame, font);
  const Vec4 shade{0.f, 0.f, 0.f, 0.55f}, white{1.f, 1.f, 1.f, 0.95f}, dim{1.f, 1.f, 1.f, 0.3f};
  const Vec4 accent{1.f, 0.78f, 0.2f, 1.f}, face{1.f, 1.f, 1.f, 0.16f};
  paint.rect({0, 0, screen.x, kViewerBarHeight}, shade);

  // A drag overrides the real position, so the handle follows the finger before any jump; the
  // minimum length of 1 avoids dividing by zero.
  const float played = st.dragging >= 0 ? st.dragging
                                        : static_cast<float>(st.frame) /
                                              static_cast<float>(std::max<int64_t>(1, st.length));
  const Box line = trackLine(screen);
  paint.rect(line, dim);
  paint.rect({line.x, line.y, line.w * std::clamp(played, 0.f, 1.f), line.h}, accent);
  paint.rect({line.x + line.w * std::clamp(played, 0.f, 1.f) - 9.f, line.y - 12.f, 18.f, 36.f},
             white);

  const char* labels[] = {"|<", "<<", st.paused ? ">" : "||", ">>"};
  for (int i = 0; i < 4; ++i) {
    const Box b = button(i);
    paint.rect(b, face);
    paint.text(labels[i], b.x + b.w / 2, b.y + b.h / 2, 36.f, white);
  }
  char speed[16];
  std::snprintf(speed, sizeof speed, st.speed < 1 ? "%.2gx" : "%.0fx", st.speed);
  const Box after = button(4);
  paint.text(speed, after.x + 34.f, after.y + after.h / 2, 34.f, accent);
  // While dragging, the clock previews the target: 0.25 of 7200 frames shows the time of frame
  // 1800.
  const int64_t shown = st.dragging >= 0
                            ? static_cast<int64_t>(st.dragging * static_cast<float>(st.length))
                            : st.frame;
  paint.text(clock(shown) + " / " + clock(st.length), screen.x - kMargin - 80.f,
             after.y + after.h / 2, 28.f, white);
}

}  // namespace sky::gfx
