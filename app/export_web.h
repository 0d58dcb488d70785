// What the browser build packs instead of the work the desktop does at load time with libraries
// a browser lacks (librsvg, FluidSynth, the whole CJK font).
#pragma once

#include <iosfwd>

#include "app/options.h"

namespace sky::app {

/// Writes into opt.exportWeb: art/NAME.png for every content/art/NAME.svg, font/glyphs.json and
/// font/glyphs.png (the glyph atlas of every character the content and the game's code can show,
/// gfx::exportGlyphAtlas), music/NAME.wav for every score (music and jingles) as the desktop
/// renders it. Problems go to `log`; returns the exit code (0 when everything was written; 1 also
/// when the font lacks a character of the content).
int exportWebAssets(const Options& opt, std::ostream& log);

}  // namespace sky::app
