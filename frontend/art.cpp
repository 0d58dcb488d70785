/*
 * Turns SVG art into straight-alpha RGBA images stored bottom row first, one at a time or for a
 * whole art folder. loadArt checks the name, reads the file and hands its text to rasteriseSvg,
 * which draws it with librsvg on a Cairo surface, converts the pixels and then spreads colour into
 * the clear ones around shapes. The two folder functions share forEachArt, which puts files
 * through loadArt, so checking a folder meets the same errors as loading from it. Failure is a
 * false result with the reason in `error`, to which the callers add the file concerned.
 */
#include "frontend/art.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>

#include <stb/stb_image_write.h>

#include "engine/content/limits.h"
#include "engine/platform/bounded_input.h"

namespace sky::gfx {

namespace fs = std::filesystem;

namespace {

// Limit in pixels for each side, applied after scaling and to each side on its own: 3000 x 100 at
// scale 2 becomes 2048 x 200.
constexpr int kMaxSide = 2048;

// Gives fully transparent pixels the colour of their drawn neighbours, so that filtering at the
// edge of a shape blends toward the shape's own colour instead of a dark fringe.
void bleedColour(Image& img) {
  const int w = img.w, h = img.h;
  std::vector<uint8_t> known(static_cast<size_t>(w) * h);
  for (size_t i = 0; i < known.size(); ++i) known[i] = img.rgba[i * 4 + 3] > 0;
  // Pixels filled in a pass are marked here and not in `known`, so they become sources only in the
  // next pass. Colour thus spreads one pixel per pass, at most four in all, whatever the scan
  // order. Alpha is left at 0, so the image looks the same unfiltered.
  std::vector<uint8_t> next = known;
  for (int pass = 0; pass < 4; ++pass) {
    bool changed = false;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const size_t i = static_cast<size_t>(y) * w + x;
        if (known[i]) continue;
        int r = 0, g = 0, b = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
            const size_t j = static_cast<size_t>(ny) * w + nx;
            if (!known[j]) continue;
            r += img.rgba[j * 4];
            g += img.rgba[j * 4 + 1];
            b += img.rgba[j * 4 + 2];
            ++n;
          }
        // No coloured neighbour yet: a later pass may reach this pixel. The test also keeps the
        // averages below from dividing by zero.
        if (!n) continue;
        img.rgba[i * 4] = static_cast<uint8_t>(r / n);
        img.rgba[i * 4 + 1] = static_cast<uint8_t>(g / n);
        img.rgba[i * 4 + 2] = static_cast<uint8_t>(b / n);
        next[i] = 1;
        changed = true;
      }
    if (!changed) break;
    known = next;
  }
}

}  // namespace

bool rasteriseSvg(std::string_view svg, float scale, Image& out, std::string& error) {
  GError* gerr = nullptr;
  RsvgHandle* handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()),
                                                 static_cast<gsize>(svg.size()), &gerr);
  if (!handle) {
    error = gerr ? gerr->message : "not an SVG file";
    if (gerr) g_error_free(gerr);
    return false;
  }
  gdouble w = 0, h = 0;
  // Without a usable intrinsic size, the logical rectangle of the whole document (null element id)
  // supplies one. If that fails too, w or h stays at 0 and the check below reports it.
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w <= 0 || h <= 0) {
    RsvgRectangle ink{}, logical{};
    if (rsvg_handle_get_geometry_for_element(handle, nullptr, &ink, &logical, nullptr)) {
      w = logical.width;
      h = logical.height;
    }
  }
  if (w <= 0 || h <= 0) {
    g_object_unref(handle);
    error = "the SVG has no width and height (give the svg element width, height or a viewBox)";
    return false;
  }
  // The lower bound of 1 keeps a tiny drawing from rounding to an empty surface.
  const int pw = std::clamp(static_cast<int>(std::lround(w * scale)), 1, kMaxSide);
  const int ph = std::clamp(static_cast<int>(std::lround(h * scale)), 1, kMaxSide);
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
  cairo_t* cr = cairo_create(surface);
  RsvgRectangle viewport{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
  const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
  cairo_destroy(cr);
  g_object_unref(handle);
  if (!ok) {
    error = gerr ? gerr->message : "the SVG could not be drawn";
    if (gerr) g_error_free(gerr);
    cairo_surface_destroy(surface);
    return false;
  }
  // Cairo needs a flush before its pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(surface);
  // Cairo's pixels are premultiplied BGRA words, rows from the top; textures want straight RGBA
  // rows from the bottom.
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Cairo may pad its rows, so the source advances by stride while the output is tightly packed at
  // pw * 4 bytes a row.
  const int stride = cairo_image_surface_get_stride(surface);
  out.w = pw;
  out.h = ph;
  out.rgba.assign(static_cast<size_t>(pw) * ph * 4, 0);
  for (int y = 0; y < ph; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* dst = &out.rgba[static_cast<size_t>(ph - 1 - y) * pw * 4];
    for (int x = 0; x < pw; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      // Undoes the premultiplication, rounding to nearest: a channel of 64 at alpha 128 gives (64
      // * 255 + 64) / 128 = 128. Alpha 0 yields 0 instead of a division by zero, and the minimum
      // keeps the result within a byte.
      auto un = [a](uint32_t c) {
        return static_cast<uint8_t>(a ? std::min<uint32_t>(255, (c * 255 + a / 2) / a) : 0);
      };
      dst[x * 4 + 0] = un((p >> 16) & 0xFF);
      dst[x * 4 + 1] = un((p >> 8) & 0xFF);
      dst[x * 4 + 2] = un(p & 0xFF);
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  cairo_surface_destroy(surface);
  // Has to follow the conversion, which writes black into fully transparent pixels.
  bleedColour(out);
  return true;
}

bool loadArt(const std::string& contentDir, std::string_view name, Image& out, std::string& error) {
  // Checked before a path is built, because the name is joined to the art folder as it stands.
  if (!plainArtName(name)) {
    error = "\"" + std::string(name) + "\" is not a plain name inside the art folder";
    return false;
  }
  const fs::path path = fs::path(contentDir) / "art" / (std::string(name) + ".svg");
  // Read like every other content file: a regular file of bounded size, never a FIFO.
  std::string why;
  ReadFailure failure = ReadFailure::None;
  const std::optional<std::string> svg =
      readRegularFile(path.string(), content::kMaxFileBytes, &why, &failure);
  if (!svg) {
    error = failure == ReadFailure::Missing ? "no art file " + path.string()
                                            : path.string() + ": " + why;
    return false;
  }
  if (!rasteriseSvg(*svg, kArtScale, out, error)) {
    error = path.string() + ": " + error;
    return false;
  }
  return true;
}

namespace {

template <class F>
int forEachArt(const std::string& contentDir, std::ostream& out, F&& each) {
  const fs::path root = fs::path(contentDir) / "art";
  std::error_code ec;
  // Content without an art folder is valid and counts as no failures.
  if (!fs::is_directory(root, ec)) return 0;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().extension() == ".svg") files.push_back(it->path());
  // Directory order is unspecified; sorting makes the reports come out in the same order on each
  // run.
  std::sort(files.begin(), files.end());
  int failures = 0;
  for (const fs::path& f : files) {
    // The path below the root without its extension, with forward slashes: art/ui/star.svg becomes
    // "ui/star", the form loadArt expects.
    std::string name = fs::relative(f, root).replace_extension().generic_string();
    Image img;
    std::string error;
    // `each` runs only on an image that loaded, and either step leaves its reason in `error` for
    // the line below. One failure doesn't stop the rest.
    if (!loadArt(contentDir, name, img, error) || !each(name, img, error)) {
      out << "art/" << name << ".svg: " << error << '\n';
      ++failures;
    }
  }
  return failures;
}

}  // namespace

int validateArt(const std::string& contentDir, std::ostream& out) {
  return forEachArt(contentDir, out,
                    [](const std::string&, const Image&, std::string&) { return true; });
}

int rasteriseArtFolder(const std::string& contentDir, const std::string& outDir,
                       std::ostream& out) {
  return forEachArt(
      contentDir, out, [&](const std::string& name, const Image& img, std::string& error) {
        const fs::path png = fs::path(outDir) / (name + ".png");
        std::error_code ec;
        // Names may contain folders, so the parent is made first. An error here is not reported by
        // itself; it shows up as the failed write below.
        fs::create_directories(png.parent_path(), ec);
        // Rows from the top in the file.
        const size_t stride = static_cast<size_t>(img.w) * 4;
        std::vector<uint8_t> top(img.rgba.size());
        // Row 0 of the file is row h - 1 of the image, which is stored from the bottom.
        for (int y = 0; y < img.h; ++y)
          std::copy_n(&img.rgba[static_cast<size_t>(img.h - 1 - y) * stride], stride,
                      &top[static_cast<size_t>(y) * stride]);
        if (!stbi_write_png(png.c_str(), img.w, img.h, 4, top.data(), static_cast<int>(stride))) {
          error = "cannot write " + png.string();
          return false;
        }
        return true;
      });
}

}  // namespace sky::gfx
