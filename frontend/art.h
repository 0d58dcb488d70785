// The content's 2D art: vector files (content/art/NAME.svg) drawn by us, turned into pixels when
// first drawn. This is the one place that knows how; a build that cannot rasterise vector files
// (the browser build) replaces this file with one that reads the same images rasterised at build
// time (rasteriseArtFolder writes them).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace sky::gfx {

/// Pixels of an image: rows from the bottom (as textures expect), RGBA with straight alpha.
struct Image {
  int w = 0, h = 0;
  std::vector<uint8_t> rgba;
};

/// Art is rasterised at this many pixels per pixel of its own size, so that it stays sharp on
/// screens up to twice the reference size.
inline constexpr float kArtScale = 2.f;

/// Prefix of the image names that name art ("art/star" is content/art/star.svg).
inline constexpr std::string_view kArtPrefix = "art/";

/// Whether an art name is a plain relative name inside the art folder (no "..", no leading '/',
/// no backslash).
inline bool plainArtName(std::string_view n) {
  return !n.empty() && n[0] != '/' && n.find("..") == std::string_view::npos &&
         n.find('\\') == std::string_view::npos;
}

/// Rasterises SVG text at `scale` times its own size (its width and height, or its view box).
/// False with `error` when the text is not SVG or has no size.
bool rasteriseSvg(std::string_view svg, float scale, Image& out, std::string& error);

/// The image of the art `name` ("star": content/art/star.svg) at kArtScale. False with `error`
/// when the name is not a plain relative name, the file is missing or it cannot be rasterised.
bool loadArt(const std::string& contentDir, std::string_view name, Image& out, std::string& error);

/// Rasterises every art file of the content folder; each that fails is one line on `out`.
/// Returns the number of failures.
int validateArt(const std::string& contentDir, std::ostream& out);

/// Writes every art file as NAME.png into `outDir` (for a build without a vector rasteriser).
/// Returns the number of failures, each reported on `out`.
int rasteriseArtFolder(const std::string& contentDir, const std::string& outDir, std::ostream& out);

}  // namespace sky::gfx
