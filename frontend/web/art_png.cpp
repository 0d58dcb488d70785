// The browser build's 2D art: the images `skyfold --export-art` (part of --export-web) rasterised
// from content/art/*.svg on the desktop, packed as PNG files in $SKY_ART_DIR.
#include <stb/stb_image.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <string>

#include "frontend/art.h"

namespace sky::gfx {

namespace {

std::string artFolder() {
  const char* env = std::getenv("SKY_ART_DIR");
  return env && *env ? env : "/prebuilt/art";
}

}  // namespace

bool rasteriseSvg(std::string_view, float, Image&, std::string& error) {
  error = "this build has no vector rasteriser (its art is rasterised ahead of time)";
  return false;
}

bool loadArt(const std::string&, std::string_view name, Image& out, std::string& error) {
  if (!plainArtName(name)) {
    error = "\"" + std::string(name) + "\" is not a plain name inside the art folder";
    return false;
  }
  const std::string path = artFolder() + "/" + std::string(name) + ".png";
  int w = 0, h = 0, n = 0;
  stbi_set_flip_vertically_on_load(1);  // rows from the bottom, as textures expect
  unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, 4);
  if (!px) {
    error = "no rasterised art " + path;
    return false;
  }
  out.w = w;
  out.h = h;
  out.rgba.assign(px, px + static_cast<size_t>(w) * h * 4);
  stbi_image_free(px);
  return true;
}

int validateArt(const std::string&, std::ostream& out) {
  out << "art: this build cannot check vector art (use the desktop build)\n";
  return 1;
}

int rasteriseArtFolder(const std::string&, const std::string&, std::ostream& out) {
  return validateArt({}, out);
}

}  // namespace sky::gfx
